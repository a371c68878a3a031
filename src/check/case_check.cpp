#include "check/case_check.h"

#include <algorithm>
#include <set>

#include "check/case_lines.h"
#include "check/dispatch_checks.h"
#include "check/line_causes.h"
#include "check/line_text_checks.h"
#include "check/messages.h"
#include "check/plant_count.h"
#include "check/program_reading.h"
#include "check/typed_columns.h"
#include "check/value_checks.h"
#include "dispatch/run_ending.h"
#include "runtime/platform.h"

namespace zav::check {

namespace {

constexpr int general_data_line = 3;
constexpr int plant_heading_line = 4;

data_line make_line(const case_lines& text, const program_reading& reading, int number,
                    field_layout layout, bool converted, std::vector<double> values) {
  data_line line;
  line.number = number;
  line.text = text.line(number);
  line.layout = std::move(layout);
  line.placed = reading.fields.line(number);
  line.converted = converted;
  line.values = std::move(values);
  return line;
}

bool general_line_converted(const case_lines& text, const program_reading& reading) {
  // The end of the file met after the general data line: that line converted.
  if (reading.ended_by_engine || reading.result == reading_result::end_of_file) {
    return text.count() >= general_data_line;
  }
  if (reading.result != reading_result::general_data_error) return true;
  // Refused for its plant count, with every field converted.
  const placed_line& taken = reading.fields.line(general_data_line);
  const field_layout& layout = general_data_layout();
  if (reading.data.N >= 0 && reading.data.N <= max_plants) return false;
  if (taken.fields.size() != layout.size()) return false;
  for (std::size_t index = 0; index < layout.size(); ++index) {
    if (!field_value(taken.fields[index].text, layout[index])) return false;
  }
  return true;
}

case_data_lines data_lines_of(const case_lines& text, const program_reading& reading) {
  const dispatch_case& data = reading.data;
  case_data_lines lines;
  lines.general =
      make_line(text, reading, general_data_line, general_data_layout(),
                general_line_converted(text, reading),
                {double(data.N), double(data.IUNIT), double(data.MAXITE), data.TOLE, data.PD});
  int number = plant_heading_line;
  for (const plant_line_values& plant : reading.trace.plant_lines) {
    lines.plants.push_back(
        make_line(text, reading, ++number, plant_line_layout(), plant.converted,
                  {double(plant.K), plant.PGMIN, plant.PGMAX, plant.A, plant.B, plant.C}));
  }
  ++number;  // the heading of the loss coefficients
  int row = 0;
  for (const loss_line_values& loss : reading.trace.loss_lines) {
    lines.losses.push_back(make_line(text, reading, ++number, loss_line_layout(++row),
                                     loss.converted, {loss.values.begin(), loss.values.end()}));
  }
  return lines;
}

// The last line of the engine's diagnostic: the message itself.
std::string diagnostic_message(std::string diagnostic) {
  while (!diagnostic.empty() && (diagnostic.back() == '\n' || diagnostic.back() == '\r')) {
    diagnostic.pop_back();
  }
  std::size_t start = diagnostic.rfind('\n');
  return start == std::string::npos ? diagnostic : diagnostic.substr(start + 1);
}

// Where and with which message the program stops reading, when it does.
void check_reading_end(const case_lines& text, const program_reading& reading,
                       const case_data_lines& lines, warning_list& warnings) {
  // Where the checker stopped reading, the program read on: what it met
  // there is not known.
  if (reading.cut) {
    warnings.push_back(
        {text.count(), 1, say(message::reading_cut, {std::to_string(longest_input_record)})});
    return;
  }
  // The program reads one record per statement, so it meets the end of
  // the file on the line after the last.
  if (reading.result == reading_result::end_of_file) {
    warnings.push_back({text.count() + 1, 1, say(message::file_ends_early)});
    return;
  }
  if (reading.ended_by_engine) {
    warnings.push_back(
        {1, 1, say(message::engine_stops_reading, {diagnostic_message(reading.diagnostic)})});
    return;
  }
  const data_line* line = nullptr;
  std::string_view words;
  switch (reading.result) {
    case reading_result::complete:
    case reading_result::end_of_file:  // said above
      return;
    case reading_result::general_data_error:
      line = &lines.general;
      words = ending_of(run_ending::general_data_error).words;
      break;
    case reading_result::plant_data_error:
      line = &lines.plants.back();
      words = ending_of(run_ending::plant_data_error).words;
      break;
    case reading_result::loss_data_error:
      line = &lines.losses.back();
      words = ending_of(run_ending::loss_data_error).words;
      break;
  }
  warnings.push_back(
      {line->number, 1,
       say(line->converted ? message::line_refused : message::line_not_converted, {words})});
}

// Lines after the last one the program reads.
void check_lines_after_case(const case_lines& text, const program_reading& reading,
                            warning_list& warnings) {
  std::int32_t N = reading.data.N;
  int last_read = N >= 1 ? 2 * N + 5 : plant_heading_line + 1;
  for (int number = last_read + 1; number <= text.count(); ++number) {
    if (text.line(number).find_first_not_of(" \t\r") == std::string::npos) continue;
    warnings.push_back(
        {number, 1,
         say(message::lines_after_case, {std::to_string(last_read), std::to_string(N)})});
    return;
  }
}

// A CR that does not end a line with the LF after it: line ends of another
// system. A CR that a field meets ends the record there, one that the
// skip to the line's end meets is passed over: either way the program's
// lines are not the ones an editor shows.
void check_line_ends(const case_lines& text, warning_list& warnings) {
  for (int number = 1; number <= text.count(); ++number) {
    std::size_t at = text.line(number).find('\r');
    if (at == std::string::npos) continue;
    warnings.push_back({number, static_cast<int>(at) + 1, say(message::lone_carriage_return)});
    return;
  }
}

// The lines with a cause found: their symptoms go unsaid. Of these,
// `misread` (with every line from `misread_from` on, after an N that does
// not match the file) are the lines whose values are not the ones typed, so
// that no warning about their values is said either; a harmless shift
// leaves the values as typed.
struct explained_lines {
  std::set<int> lines;
  std::set<int> misread;
  int misread_from = 0;  // 0: none

  bool contains(int number) const { return lines.count(number) != 0 || misread_as_typed(number); }
  bool misread_as_typed(int number) const {
    return misread.count(number) != 0 || (misread_from > 0 && number >= misread_from);
  }
  bool any_misread() const { return !misread.empty() || misread_from > 0; }
};

// A general data line moved right, in a file whose every line starts with
// blanks: the whole case was copied with the indent of a displayed block.
void note_indented_file(const case_lines& text, warning& general_cause) {
  std::size_t indent = std::string::npos;
  for (const std::string& line : text.lines) {
    std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos) indent = std::min(indent, first);
  }
  if (indent == 0 || indent == std::string::npos) return;
  std::string blanks =
      indent == 1 ? say(message::one_blank) : say(message::many_blanks, {std::to_string(indent)});
  general_cause.text += say(message::whole_file_indented, {blanks});
}

warning_list find_causes(const case_lines& text, const program_reading& reading,
                         const case_data_lines& lines, explained_lines& explained) {
  warning_list causes;
  if (std::optional<plant_count_mismatch> mismatch = check_plant_count(text, reading)) {
    causes.push_back(mismatch->found);
    explained.misread_from = mismatch->first_misread_line;
  }
  auto look_at = [&](const data_line& line, std::size_t used_fields) {
    if (explained.contains(line.number)) return;
    if (std::optional<line_cause_found> found = line_cause(line, used_fields)) {
      explained.lines.insert(line.number);
      if (!found->said) return;
      causes.push_back(*found->said);
      explained.misread.insert(line.number);
    }
  };
  if (text.count() >= general_data_line) {
    std::size_t before = causes.size();
    look_at(lines.general, lines.general.layout.size());
    if (causes.size() > before) note_indented_file(text, causes.back());
  }
  for (const data_line& line : lines.plants) look_at(line, line.layout.size());
  for (const data_line& line : lines.losses) {
    look_at(line, static_cast<std::size_t>(reading.data.N));
  }
  return causes;
}

// The checks of what each line holds, whose findings may be symptoms.
warning_list find_symptoms(const case_lines& text, const program_reading& reading,
                           const case_data_lines& lines, const explained_lines& explained) {
  warning_list symptoms;
  // What the characters of a line make the program read, unless a cause
  // found for the line says it.
  auto check_text = [&](const data_line& line, std::size_t used_fields) {
    if (!explained.lines.count(line.number)) check_line_text(line, used_fields, symptoms);
  };
  if (text.count() >= general_data_line) check_text(lines.general, lines.general.layout.size());
  check_general_values(reading, lines.general, symptoms);
  for (const data_line& line : lines.plants) check_text(line, line.layout.size());
  check_plant_values(reading, lines, symptoms);
  bool unsolvable = check_unsolvable_values(
      lines, static_cast<std::size_t>(std::max(reading.data.N, 0)), symptoms);
  for (const data_line& line : lines.losses) {
    check_text(line, static_cast<std::size_t>(reading.data.N));
  }
  if (reading.ended_by_engine || reading.result != reading_result::complete) return symptoms;
  // The sums of the limits mean nothing when a plant line is misread.
  bool limits_as_typed =
      std::none_of(lines.plants.begin(), lines.plants.end(),
                   [&](const data_line& line) { return explained.misread_as_typed(line.number); });
  if (limits_as_typed && !explained.misread_as_typed(general_data_line)) {
    check_demand(reading, lines, symptoms);
  }
  // The dispatch of a misread case says nothing of the case meant.
  // Nor does the dispatch of values no run can compute with.
  if (!explained.any_misread() && !unsolvable) {
    check_dispatch_limits(reading, reading.dispatch, lines, symptoms);
    check_held_never_released(reading, reading.dispatch, lines, symptoms);
    check_tolerance_reach(reading, reading.dispatch, lines.general, symptoms);
    check_dispatch_outcome(reading, reading.dispatch, lines.general, symptoms);
  }
  check_loss_coefficients(reading, lines, symptoms);
  check_report_size(reading, lines.general, symptoms);
  // A misread N tells nothing of the lines the case was meant to have.
  if (!explained.misread_as_typed(general_data_line) && !reading.cut)
    check_lines_after_case(text, reading, symptoms);
  return symptoms;
}

// A byte-order mark is no mark to the program: three more characters of
// its first title.
void check_byte_order_mark(const case_lines& text, warning_list& warnings) {
  if (text.count() >= 1 && text.line(1).starts_with("\xEF\xBB\xBF")) {
    warnings.push_back({1, 1, say(message::byte_order_mark)});
  }
}

void check_all(const case_lines& text, const program_reading& reading, warning_list& warnings) {
  check_byte_order_mark(text, warnings);
  check_line_ends(text, warnings);
  case_data_lines lines = data_lines_of(text, reading);
  explained_lines explained;
  warning_list causes = find_causes(text, reading, lines, explained);
  for (warning& found : find_symptoms(text, reading, lines, explained)) {
    if (!explained.misread_as_typed(found.line)) warnings.push_back(std::move(found));
  }
  warnings.insert(warnings.end(), causes.begin(), causes.end());
  check_reading_end(text, reading, lines, warnings);
}

}  // namespace

std::optional<warning_list> check_case_file(const std::string& file, std::string& failure) {
  program_reading reading = read_as_the_program_does(file);
  if (!reading.opened) {
    platform::file_identity ignored;
    failure = say(platform::identify(file, ignored) ? message::cannot_open : message::no_such_file);
    return std::nullopt;
  }
  case_lines text = lines_of(reading.bytes);
  warning_list warnings;
  check_all(text, reading, warnings);
  std::stable_sort(warnings.begin(), warnings.end(), [](const warning& a, const warning& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return warnings;
}

}  // namespace zav::check
