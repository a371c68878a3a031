#include "check/plant_count.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "check/messages.h"
#include "io/read_number.h"

namespace zav::check {

namespace {

constexpr int first_plant_line = 5;
constexpr int plant_number_width = 4;

// Only what a line of numbers holds, in columns or separated by commas.
bool is_numbers_line(std::string_view line) {
  return line.find_first_of("0123456789") != std::string_view::npos &&
         line.find_first_not_of("0123456789.+-, EeDd") == std::string_view::npos;
}

// A line of numbers whose first four columns (up to a comma) hold a plant
// number: a loss-coefficient line has its point there.
bool is_plant_line(std::string_view line) {
  if (!is_numbers_line(line)) return false;
  std::string_view number = line.substr(0, plant_number_width);
  number = number.substr(0, number.find(','));
  std::int32_t ignored = 0;
  return read_integer_field(number, ignored) == read_status::ok;
}

bool is_blank(std::string_view line) { return line.find_first_not_of(' ') == line.npos; }

// How the file is laid out: the plant lines from line 5 on, then a title,
// then lines of numbers (the loss coefficients) and nothing after them.
struct file_layout {
  int plant_lines = 0;
  int loss_lines = 0;
};

// Zero plant lines when the file is not laid out that way.
file_layout layout_of(const case_lines& text) {
  file_layout layout;
  while (is_plant_line(text.line(first_plant_line + layout.plant_lines))) ++layout.plant_lines;
  int title = first_plant_line + layout.plant_lines;
  if (title > text.count() || is_numbers_line(text.line(title))) return {};
  int number = title + 1;
  while (number <= text.count() && is_numbers_line(text.line(number))) ++number;
  layout.loss_lines = number - title - 1;
  for (; number <= text.count(); ++number) {
    if (!is_blank(text.line(number))) return {};
  }
  return layout;
}

// "1 plant line", "2 plant lines" and the like.
std::string counted(int count, message one, message many) {
  return count == 1 ? say(one) : say(many, {std::to_string(count)});
}

std::string lines_span(int first, int last) {
  return first == last
             ? say(message::line_span_one, {std::to_string(first)})
             : say(message::line_span_many, {std::to_string(first), std::to_string(last)});
}

}  // namespace

std::optional<plant_count_mismatch> check_plant_count(const case_lines& text,
                                                      const program_reading& reading) {
  std::int32_t N = reading.data.N;
  if (reading.result == reading_result::general_data_error || N < 1 || N > max_plants) {
    return std::nullopt;
  }
  file_layout layout = layout_of(text);
  int plants = layout.plant_lines;
  // Either N or the plant lines are wrong: the loss coefficients side with
  // the other.
  bool n_wrong = layout.loss_lines == plants;
  if (plants == 0 || plants == N || (!n_wrong && layout.loss_lines != N)) return std::nullopt;
  int first_misread = first_plant_line + std::min<int>(N, plants);
  std::string text_of =
      say(message::plant_count_start,
          {std::to_string(N), counted(plants, message::one_plant_line, message::many_plant_lines),
           lines_span(first_plant_line, first_plant_line + plants - 1)});
  if (n_wrong) {
    text_of += say(message::plant_count_and_losses,
                   {counted(plants, message::one_line, message::many_lines)});
  }
  // Whether the reading came as far as the first line it misreads.
  bool reached = N > plants ? static_cast<int>(reading.trace.plant_lines.size()) > plants
                            : reading.result != reading_result::plant_data_error;
  if (reached && N > plants) {
    text_of += say(message::plant_count_takes_title,
                   {std::to_string(first_misread), std::to_string(plants + 1)});
  } else if (reached) {
    text_of += say(message::plant_count_reads_plant_as_title, {std::to_string(first_misread)});
  }
  int difference = std::abs(N - plants);
  message change = N > plants ? (difference == 1 ? message::add_missing_plant_line
                                                 : message::add_missing_plant_lines)
                              : (difference == 1 ? message::remove_extra_plant_line
                                                 : message::remove_extra_plant_lines);
  std::string lines_changed = say(change, {std::to_string(difference)});
  message give_n =
      difference == 1 ? message::plant_count_give_n_one : message::plant_count_give_n_many;
  text_of += n_wrong ? say(give_n, {std::to_string(plants), lines_changed})
                     : say(message::plant_count_change_lines, {lines_changed});
  return plant_count_mismatch{{3, 1, text_of}, first_misread};
}

}  // namespace zav::check
