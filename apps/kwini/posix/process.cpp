#include "process.h"

namespace kwini {

void UseBinaryOutput() {}

}  // namespace kwini
