// The live members of one component class across scenes, kept up to date by their activation
// hooks, so lookups like "the main camera" need no walk over the whole hierarchy.
#pragma once

#include <algorithm>
#include <vector>

namespace sl {

class Scene;

template <class T>
class LiveSet {
  public:
    static void add(T* member) {
        auto& m = members();
        if (std::find(m.begin(), m.end(), member) == m.end()) m.push_back(member);
    }
    static void remove(T* member) { std::erase(members(), member); }
    // Members of this scene, in the order they became live.
    template <class F>
    static void forScene(const Scene& scene, F&& visit) {
        for (T* member : members())
            if (&member->scene() == &scene) visit(*member);
    }

  private:
    static std::vector<T*>& members() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace sl
