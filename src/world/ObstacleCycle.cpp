/*
 * Keeps `move` registered for GameStart while the obstacle is active. The method is virtual, so
 * the event runs the derived class's cycle; removal names the same event, object and method.
 */
#include "world/ObstacleCycle.h"

#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"

namespace sl {

void ObstacleCycle::onActivate() {
    ManagerRegistry::getManager<EventCenter>().addEventListener(EventCode::GameStart, this,
                                                                &ObstacleCycle::move);
}

void ObstacleCycle::onDeactivate() {
    ManagerRegistry::getManager<EventCenter>().removeListener(EventCode::GameStart, this,
                                                              &ObstacleCycle::move);
}

}  // namespace sl
