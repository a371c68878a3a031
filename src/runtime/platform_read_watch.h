#pragma once
// The platform layers' side of a read watch: each platform's open, read
// and close hand their descriptors and bytes to these.
#include <cstddef>

namespace zav::platform {

// A descriptor just opened: watched when a watch waits for the next file.
void start_watching(int descriptor);
// Bytes read into `into`, `got` of them (or -1 on failure): gives how many
// the caller gets.
std::ptrdiff_t watched_read(int descriptor, char* into, std::ptrdiff_t got);
// Whether the watch has ended the descriptor's data: the read gives 0.
bool watch_ended(int descriptor);
// A descriptor closed.
void stop_watching(int descriptor);

}  // namespace zav::platform
