// The live members of one component class across scenes, kept up to date by their activation
// hooks, so lookups like "the main camera" need no walk over the whole hierarchy. Runs may live on
// two threads (a window's built-in player plans in runs of its own), so the list is locked, and a
// lookup reads only its own scene's members: those of another thread's scene are never touched.
#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

namespace sl {

class Scene;

template <class T>
class LiveSet {
  public:
    static void add(T* member) {
        const std::lock_guard<std::mutex> lock(mutex());
        auto& m = members();
        if (std::none_of(m.begin(), m.end(), [&](const Entry& e) { return e.member == member; }))
            m.push_back({member, &member->scene()});
    }
    static void remove(T* member) {
        const std::lock_guard<std::mutex> lock(mutex());
        std::erase_if(members(), [&](const Entry& e) { return e.member == member; });
    }
    // Members of this scene, in the order they became live.
    template <class F>
    static void forScene(const Scene& scene, F&& visit) {
        std::vector<T*> mine;
        {
            const std::lock_guard<std::mutex> lock(mutex());
            for (const Entry& e : members())
                if (e.scene == &scene) mine.push_back(e.member);
        }
        for (T* member : mine) visit(*member);
    }

  private:
    struct Entry {
        T* member;
        const Scene* scene;
    };
    static std::vector<Entry>& members() {
        static std::vector<Entry> list;
        return list;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
};

}  // namespace sl
