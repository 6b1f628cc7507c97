#include "framework/EventCenter.h"

#include <algorithm>

namespace sl {

void EventCenter::removeHandler(const std::string& name, const Handler& handler) {
    auto it = eventDic.find(name);
    if (it == eventDic.end()) return;
    auto& list = it->second;
    // The last occurrence goes; the name stays, with a possibly empty list.
    auto found = std::find(list.rbegin(), list.rend(), handler);
    if (found != list.rend()) list.erase(std::next(found).base());
}

void EventCenter::eventTrigger(const std::string& name) {
    if (triggerObserver) triggerObserver(name);
    auto it = eventDic.find(name);
    if (it == eventDic.end() || it->second.empty()) return;
    // Handlers added or removed by a running handler count from the next trigger on.
    const std::vector<Handler> snapshot = it->second;
    for (const Handler& h : snapshot) h();
}

}  // namespace sl
