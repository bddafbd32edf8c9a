#pragma once

#include <cstdint>

namespace dots {

// Whether a start-up notice must be shown (Required) or may give way (Optional):
// a queue shows at most one optional notice per run.
enum class NotifyStatus : std::int32_t { Optional = 0, Required = 1 };

}  // namespace dots
