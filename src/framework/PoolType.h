// The kind of a pool; kept with each pool record, no behaviour depends on it.
#pragma once

namespace sl {

enum class PoolType { Obj = 0, UI = 1, ScreenUI = 2 };

}  // namespace sl
