/*
 * Feeds the engine from a memory file and catches its two outputs in pipes, which are emptied when
 * a test asks what was written. The pipes last for the whole test, while each restart swaps only
 * the input, so bytes not yet drained outlive a restart. Both kinds of statement take one path:
 * start the transfer, hand over the items in order, finish it.
 */
#include "support/engine_fixture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "io/engine.h"

namespace zav::testing {

namespace {

// The -1 left behind makes a second close do nothing, so a number the system has since reused is
// not closed by mistake.
void close_descriptor(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

void make_pipe(int& read_end, int& write_end) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  // Room for everything a test writes, so that no write ever waits.
  fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
  // The fixture holds the write end open too, so a blocking read of an empty pipe would wait
  // forever instead of returning.
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
  read_end = ends[0];
  write_end = ends[1];
}

// Takes the bytes out of the pipe: 10,000 waiting bytes come as 4096, 4096 and 1808, and the next
// read ends the loop.
std::string drain(int descriptor) {
  std::string bytes;
  char chunk[4096];
  for (;;) {
    ssize_t got = ::read(descriptor, chunk, sizeof chunk);
    if (got > 0) {
      bytes.append(chunk, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return bytes;  // empty for now (EAGAIN), or closed
  }
}

// The input as a file of its own, read from its start.
int input_file(std::string_view input) {
  int descriptor = memfd_create("zav-input", MFD_CLOEXEC);
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "memfd_create");
  // A write may take only part of the input, so the loop goes on with the rest; a write of zero
  // bytes throws rather than looping forever.
  while (!input.empty()) {
    ssize_t written = ::write(descriptor, input.data(), input.size());
    if (written <= 0) throw std::system_error(errno, std::generic_category(), "input");
    input.remove_prefix(static_cast<std::size_t>(written));
  }
  // Writing left the offset at the end, where the engine's first read would find no input.
  lseek(descriptor, 0, SEEK_SET);
  return descriptor;
}

}  // namespace

void engine_fixture::SetUp() {
  make_pipe(output_read_, output_write_);
  make_pipe(error_read_, error_write_);
  restart("");
}

void engine_fixture::TearDown() {
  // After a fatal failure the files are already closed; closing the units
  // again is harmless.
  bool ended_before = engine_run_ended();
  if (engine_shutdown() != 0 && !ended_before) ADD_FAILURE() << "closing the units failed";
  // Drained after the shutdown, to include what closing the units reports. A test that expects a
  // diagnostic must take it with diagnostics() before it ends.
  std::string left = diagnostics();
  if (!left.empty()) ADD_FAILURE() << "unexpected diagnostic:\n" << left;
  close_input();
  close_descriptor(output_read_);
  close_descriptor(output_write_);
  close_descriptor(error_read_);
  close_descriptor(error_write_);
}

void engine_fixture::close_input() { close_descriptor(input_); }

// The engine shuts down before its input descriptor is closed under it. The shutdown status is
// dropped, so a test can restart after a fatal failure. A given `output` is not kept, so closing
// it stays with the caller.
void engine_fixture::restart(std::string_view input, std::optional<int> output) {
  engine_shutdown();
  close_input();
  input_ = input_file(input);
  engine_startup(console_descriptors{input_, output.value_or(output_write_), error_write_});
}

std::string engine_fixture::console_output() { return drain(output_read_); }

std::string engine_fixture::diagnostics() { return drain(error_read_); }

namespace {

template <class Item>
transfer_outcome run_statement(int unit, transfer_direction direction,
                               std::optional<std::string_view> format,
                               std::initializer_list<Item> items, bool error_branch) {
  transfer_statement transfer =
      start_transfer(unit, direction, format, error_branch, probe_location);
  for (const Item& item : items) transfer_item(transfer, item);
  return finish_transfer(transfer);
}

}  // namespace

transfer_outcome engine_fixture::write_statement(int unit, std::optional<std::string_view> format,
                                                 std::initializer_list<output_item> items,
                                                 bool error_branch) {
  return run_statement(unit, transfer_direction::write, format, items, error_branch);
}

transfer_outcome engine_fixture::read_statement(int unit, std::string_view format,
                                                std::initializer_list<input_item> items,
                                                bool error_branch) {
  return run_statement(unit, transfer_direction::read, format, items, error_branch);
}

}  // namespace zav::testing
