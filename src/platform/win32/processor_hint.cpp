// The processor hint on Windows.
#include "platform/platform.h"

#include <windows.h>

namespace kwinifile {
namespace platform {

unsigned CurrentProcessorHint() { return static_cast<unsigned>(GetCurrentProcessorNumber()); }

}  // namespace platform
}  // namespace kwinifile
