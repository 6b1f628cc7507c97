#include "platform/core/RunContext.h"

#include <algorithm>
#include <stdexcept>

namespace sl {
namespace {

// Live contexts of this thread, the active one last.
thread_local std::vector<RunContext*> t_contexts;

void forget(RunContext* context) {
    t_contexts.erase(std::remove(t_contexts.begin(), t_contexts.end(), context), t_contexts.end());
}

}  // namespace

RunContext::RunContext() {
    t_contexts.push_back(this);
}

RunContext::~RunContext() {
    // Released while still active, so state that lets go of something may still reach its run.
    activate();
    for (auto slot = built_.rbegin(); slot != built_.rend(); ++slot) slots_[*slot].reset();
    forget(this);
}

void RunContext::activate() {
    if (!t_contexts.empty() && t_contexts.back() == this) return;
    forget(this);
    t_contexts.push_back(this);
}

RunContext* RunContext::current() {
    return t_contexts.empty() ? nullptr : t_contexts.back();
}

RunContext& RunContext::require() {
    RunContext* context = current();
    if (!context) throw std::logic_error("no run is active on this thread");
    return *context;
}

}  // namespace sl
