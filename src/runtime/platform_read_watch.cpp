// The read watch, the same on every platform: one watched descriptor at a
// time.
#include "runtime/platform_read_watch.h"

#include <string_view>

#include "runtime/platform.h"

namespace zav::platform {

namespace {

struct watch_state {
  read_watch* waiting = nullptr;  // for the next file opened
  read_watch* watch = nullptr;
  int descriptor = -1;
  bool ended = false;
};

watch_state& state() {
  static watch_state watching;
  return watching;
}

}  // namespace

void watch_next_opened_file(read_watch* watch) { state().waiting = watch; }

void start_watching(int descriptor) {
  watch_state& watching = state();
  // A failed open (-1) leaves the watch waiting for the next file that does open.
  if (watching.waiting == nullptr || descriptor < 0) return;
  // Clearing `waiting` makes one request cover one file; a watch still on an earlier descriptor is
  // replaced. The state is complete before on_open is called.
  watching = {nullptr, watching.waiting, descriptor, false};
  watching.watch->on_open(describe(descriptor));
}

bool watch_ended(int descriptor) {
  const watch_state& watching = state();
  return watching.watch != nullptr && watching.descriptor == descriptor && watching.ended;
}

std::ptrdiff_t watched_read(int descriptor, char* into, std::ptrdiff_t got) {
  watch_state& watching = state();
  // End of data and failures pass through without reaching on_read.
  if (watching.watch == nullptr || watching.descriptor != descriptor || got <= 0) return got;
  std::size_t given =
      watching.watch->on_read(std::string_view(into, static_cast<std::size_t>(got)));
  // If on_read grants 60 of 100 bytes, the caller gets 60, and watch_ended makes later reads give
  // 0 without touching the file.
  if (given < static_cast<std::size_t>(got)) watching.ended = true;
  return static_cast<std::ptrdiff_t>(given);
}

// Called before the descriptor is closed, since its number can be reused by a later open. A watch
// still waiting is kept.
void stop_watching(int descriptor) {
  watch_state& watching = state();
  if (watching.watch != nullptr && watching.descriptor == descriptor) {
    watching.watch = nullptr;
    watching.descriptor = -1;
    watching.ended = false;
  }
}

}  // namespace zav::platform
