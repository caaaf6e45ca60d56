#include "app/connect_hooks.h"

#include "app/connect_objects.h"
#include "app/connect_readers.h"

namespace tesselor {

void ConnectProgramHooks(Program& program, platform::Platform& platform) {
  ConnectReaderHooks(program, platform);
  ConnectObjectHooks(program, platform);
}

}  // namespace tesselor
