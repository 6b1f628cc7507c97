/*
 * Reading without a current run gives false, while setting goes through the active run.
 */
#include "framework/DevMode.h"

#include "framework/RunState.h"

namespace sl {
bool DevMode::on() {
    const RunState* run = RunState::current();
    return run && run->devMode;
}

void DevMode::set(bool on) {
    RunState::active().devMode = on;
}

}  // namespace sl
