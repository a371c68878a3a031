/*
 * Builds the line from a results record, clause by clause in a fixed order. The case path and
 * ending come first; the later clauses depend on what the record holds, so a run that stopped
 * early gives a shorter line. The wording comes from say and the phrase constants, and the helpers
 * here return text without changing the record.
 */
#include "cli/summary_line.h"

#include "dispatch/phrases.h"
#include "io/number_text.h"

namespace zav {

namespace {

std::string ending_words(const results_record& record) {
  std::string words = say(ending_of(record.ending).summary);
  if (record.partial_report) words += say(phrase::to_write_the_report);
  if (record.ending == run_ending::not_converged) {
    // A missing iteration count is taken as 0, which uses the plural phrase; only exactly 1 takes
    // the singular.
    std::int64_t count = record.iterations ? record.iterations->count() : 0;
    words += say(count == 1 ? phrase::in_one_iteration : phrase::in_many_iterations,
                 {std::to_string(count)});
  }
  if (record.cause) words += " (" + cause_words(*record.cause) + ")";
  return words;
}

// The unit of power of the case: MW, per unit, or none.
std::string power_unit(const results_record& record) {
  if (!record.input) return {};
  if (record.input->IUNIT == 1) return " MW";
  if (record.input->IUNIT == 0) return " PU";
  return {};
}

std::string excess_words(const limit_excess& excess, const std::string& unit) {
  // Any limit other than PGMAX is worded as a plant below PGMIN.
  bool above = excess.limit == plant_limit::PGMAX;
  return say(above ? phrase::plant_above_PGMAX : phrase::plant_below_PGMIN,
             {std::to_string(excess.plant), shortest_text(excess.limit_value),
              decimal_text(excess.excess, 6)}) +
         unit;
}

// The diagnostic's last line says what failed; the whole of it is on
// standard error already.
std::string last_line_of(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // Trailing line ends must be gone by now: "a\nb\n" gives "b", where the untrimmed text would
  // give an empty line.
  std::size_t start = text.rfind('\n');
  return std::string(start == std::string_view::npos ? text : text.substr(start + 1));
}

}  // namespace

std::string fragment_words(const report_fragment& fragment) {
  std::string words = say(
      fragment.bytes == 1 ? phrase::left_incomplete_one_byte : phrase::left_incomplete_many_bytes,
      {fragment.path, std::to_string(fragment.bytes)});
  if (fragment.replaced_earlier) words += say(phrase::in_place_of_earlier_report);
  return words;
}

std::string summary_line(const results_record& record) {
  std::string line = record.case_path + ": " + ending_words(record);
  if (record.line) line += say(phrase::at_line, {std::to_string(*record.line)});
  // Tested before the dispatch, so a case with no plants shows no LAMBDA even when a final
  // dispatch was recorded.
  if (record.input && record.input->N == 0) {
    line += say(phrase::no_plants);
  } else if (record.final_dispatch) {
    std::string LAMBDA = decimal_text(record.final_dispatch->LAMBDA, 6);
    line += ", LAMBDA " + (LAMBDA.empty() ? say(phrase::not_finite) : LAMBDA);
  }
  if (record.report_path) line += say(phrase::report_at, {*record.report_path});
  // For other endings the message is left out, even if the record holds one.
  bool message_adds = record.ending == run_ending::cannot_run || record.ending == run_ending::fatal;
  if (message_adds && record.message) line += ": " + last_line_of(*record.message);
  if (record.partial_report) line += "; " + fragment_words(*record.partial_report);
  std::string unit = power_unit(record);
  for (const limit_excess& excess : record.limits_exceeded) {
    line += "; " + excess_words(excess, unit);
  }
  // Added once after the whole list, and only when some plant is outside its limits.
  if (!record.limits_exceeded.empty() && !record.limits_enforced) {
    line += say(phrase::limits_only_without_losses);
  }
  return line;
}

}  // namespace zav
