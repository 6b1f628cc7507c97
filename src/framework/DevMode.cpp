/*
 * Keeps the switch in the run's own state, so each run starts with it off and cannot inherit
 * another run's setting.
 */
#include "framework/DevMode.h"

#include "platform/core/RunContext.h"

namespace sl {
namespace {
struct DevSwitch {
    bool on = false;
};
}  // namespace

bool DevMode::on() {
    RunContext* run = RunContext::current();
    return run && run->state<DevSwitch>().on;
}

void DevMode::set(bool on) {
    RunContext::active<DevSwitch>().on = on;
}

}  // namespace sl
