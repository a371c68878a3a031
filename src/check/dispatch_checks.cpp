/*
 * Turns the outcome of a finished dispatch into warnings, each placed at the column of the input
 * field that bears on it. The checks read the case and the dispatch result without changing them
 * and append to one shared list. That list also carries state between them: the check of the
 * outcome looks there for an earlier finding that explains a failure, so checks that explain one
 * have to run before it. The limit checks speak of a converged loss-aware run, the others of
 * failed runs or of a balance left too large.
 */
#include "check/dispatch_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "check/messages.h"
#include "dispatch/phrases.h"
#include "dispatch/run_ending.h"
#include "io/number_text.h"

namespace zav::check {

namespace {

// Positions in the general data line, counted from 0; they index both its layout and its values,
// so they must follow the order N, IUNIT, MAXITE, TOLE, PD.
enum general_field : std::size_t { maxite_field = 2, tole_field = 3, pd_field = 4 };
enum plant_field : std::size_t { k_field, pgmin_field, pgmax_field };

// "323.9211 MW": a power with four decimals and the unit of the case.
std::string power(double value, std::int32_t IUNIT) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  if (IUNIT == 1) return std::string(text) + " MW";
  if (IUNIT == 0) return std::string(text) + " PU";
  // With an IUNIT other than 0 or 1 the number stands without a unit.
  return text;
}

// The line on which plant `plant` was given.
const data_line* line_of_plant(const case_data_lines& lines, std::int32_t plant) {
  // Counted from 1, because a line whose plant number is 0 stands for the plant of its own
  // position: a 0 on the third line means plant 3. When two lines give the same plant, the first
  // one is returned. The values are indexed unchecked, so each plant line must have been
  // converted.
  std::int32_t position = 0;
  for (const data_line& line : lines.plants) {
    ++position;
    auto K = static_cast<std::int32_t>(line.values[k_field]);
    if ((K == 0 ? position : K) == plant) return &line;
  }
  return nullptr;
}

void check_plant(const program_reading& reading, const dispatch_result& dispatch,
                 const data_line& line, std::int32_t I, warning_list& warnings) {
  const dispatch_case& data = reading.data;
  double PG = dispatch.PG(I);
  bool above = PG > data.PGMAX(I);
  // A generation equal to a limit is within it. One that is not a number fails both comparisons
  // and gives no warning.
  if (!above && !(PG < data.PGMIN(I))) return;
  std::size_t field = above ? pgmax_field : pgmin_field;
  warnings.push_back({line.number, line.column_of(field),
                      say(above ? message::plant_above_limit : message::plant_below_limit,
                          {std::to_string(I), power(PG, data.IUNIT), line.layout[field].name,
                           shown(line.values[field], line.layout[field])})});
}

void check_demand_and_losses(const program_reading& reading, const dispatch_result& dispatch,
                             const data_line& general, warning_list& warnings) {
  const dispatch_case& data = reading.data;
  double most = 0.0;
  for (std::int32_t I = 1; I <= data.N; ++I) most += data.PGMAX(I);
  double needed = data.PD + dispatch.PL;
  // With PGMAX of 200 and 150, a PD of 340 and losses of 12.5, the need of 352.5 exceeds 350 and
  // is reported. Written as a negation so that a sum that is not a number returns here.
  if (!(needed > most)) return;
  const field_shape& shape = general.layout[pd_field];
  warnings.push_back(
      {general.number, general.column_of(pd_field),
       say(message::demand_and_losses_above, {shown(data.PD, shape), power(dispatch.PL, data.IUNIT),
                                              power(needed, data.IUNIT), shown(most, shape)})});
}

// A small positive value in plain decimals, to `digits` significant digits
// (rounded up with `up`): «0.00005», «0.0000954», «0.000096».
std::string plain_decimals(double value, int digits, bool up) {
  // The value must be above zero for the logarithm. For 0.00009537 to three digits the exponent is
  // -5 and the unit 1e-7; 953.7 units round to 954, printed with 3 - 1 + 5 = 7 decimals as
  // 0.0000954.
  int exponent = static_cast<int>(std::floor(std::log10(value)));
  double unit = std::pow(10.0, exponent - digits + 1);
  double rounded = (up ? std::ceil(value / unit) : std::round(value / unit)) * unit;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), rounded);
  std::string plain = text;
  // Zeros are dropped only after a point; without this test a whole number such as 1200 would
  // shrink to 12.
  if (plain.find('.') != std::string::npos) {
    plain.erase(plain.find_last_not_of('0') + 1);
    if (plain.back() == '.') plain.pop_back();
  }
  return plain;
}

// A value to four significant digits: «406.9», «0.000222», «1.27e+13».
std::string significant(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// Whether an earlier finding already tells why the dispatch fails.
bool failure_told(const warning_list& warnings) {
  // Looks only at what is in the list at the time of the call, so a finding added later does not
  // count.
  return std::any_of(warnings.begin(), warnings.end(),
                     [](const warning& found) { return found.tells_why_the_dispatch_fails; });
}

// The words the report ends with when the dispatch fails.
std::string_view failure_words(const dispatch_result& dispatch) {
  // Meant for a dispatch that failed: a lossless dispatch that converged leaves the loss-aware
  // iteration as the part that did not.
  return ending_of(dispatch.lossless_converged ? run_ending::not_converged
                                               : run_ending::lossless_not_converged)
      .words;
}

// A run that converges, but with a balance far from zero: more than 1% of
// PD off, because TOLE lets it.
void check_tolerance_size(const program_reading& reading, const dispatch_result& dispatch,
                          const data_line& general, warning_list& warnings) {
  const dispatch_case& data = reading.data;
  // Without a network the loss-aware iteration does not run and its flag stays false, so the
  // lossless result alone decides.
  bool converged = dispatch.lossless_converged && (!dispatch.with_losses || dispatch.converged);
  // The share of PD needs a positive PD to divide by; a PD that is not a number leaves here as
  // well.
  if (!converged || !(data.PD > 0.0)) return;
  double allowed = data.PD / 100.0;
  // For a PD of 500 the limit is 5: a final balance of 12 is reported as 2.4 percent.
  if (!(dispatch.final_balance > allowed)) return;
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.1f", 100.0 * dispatch.final_balance / data.PD);
  warnings.push_back(
      {general.number, general.column_of(tole_field),
       say(dispatch.with_losses ? message::tole_too_large : message::tole_too_large_lossless,
           {significant(data.TOLE), std::to_string(dispatch.final_count),
            power(dispatch.final_balance, data.IUNIT), percent, significant(allowed)})});
}

// A dispatch that fails because MAXITE stops it before it converges.
bool check_iteration_limit(const program_reading& reading, const dispatch_result& dispatch,
                           const data_line& general, warning_list& warnings) {
  std::int32_t needed = maxite_needed(dispatch);
  // A need of 0 means that no MAXITE tried converges, and false lets the caller look for another
  // cause. With MAXITE below 1 no finding is added, yet a need other than 0 still returns true and
  // ends the search.
  if (needed == 0 || reading.data.MAXITE < 1) return needed != 0;
  std::string words(failure_words(dispatch));
  warnings.push_back(
      {general.number, general.column_of(maxite_field),
       dispatch.lossless_converged
           ? say(message::maxite_too_small,
                 {std::to_string(reading.data.MAXITE), std::to_string(dispatch.iterations_needed),
                  words, std::to_string(needed)})
           : say(message::maxite_too_small_lossless,
                 {std::to_string(reading.data.MAXITE), std::to_string(dispatch.passes_needed),
                  words, std::to_string(needed)}),
       true});
  return true;
}

// A dispatch that does not converge however long it goes on, when no
// other finding says why: what its course shows.
void check_endless_dispatch(const program_reading& reading, const dispatch_result& dispatch,
                            const data_line& general, warning_list& warnings) {
  const dispatch_case& data = reading.data;
  std::string words(failure_words(dispatch));
  // Here the longer run stopped before the loss-aware iteration, so the course holds only its
  // initial values and the lasting balance is what there is to show.
  if (!dispatch.lossless_converged) {
    warnings.push_back(
        {general.number, general.column_of(pd_field),
         say(message::lossless_never_converges,
             {std::to_string(most_dispatch_iterations), power(dispatch.lasting_balance, data.IUNIT),
              significant(data.TOLE), words})});
    return;
  }
  const iteration_course& course = dispatch.course;
  // The balance flag starts out true and stays so when no iteration was finite, hence the test of
  // smallest_at. Together the three conditions say that generation fell short in each finite
  // iteration and that even the best delivery stayed below PD.
  if (course.balance_positive && course.smallest_at > 0 && course.most_delivered < data.PD) {
    warnings.push_back(
        {general.number, general.column_of(pd_field),
         say(message::iteration_short_of_demand,
             {significant(course.largest_LAMBDA), power(course.most_delivered, data.IUNIT),
              shown(data.PD, general.layout[pd_field]), words})});
    return;
  }
  // No iteration had both a finite balance and a finite LAMBDA, so there is no smallest balance to
  // quote.
  if (course.smallest_at == 0) {
    warnings.push_back({general.number, general.column_of(tole_field),
                        say(message::iteration_balance_not_a_number, {words})});
    return;
  }
  // What remains is a course with finite balances that did not meet TOLE; the finding quotes the
  // closest one and its iteration.
  warnings.push_back(
      {general.number, general.column_of(tole_field),
       say(message::iteration_never_converges,
           {std::to_string(course.iterations), significant(data.TOLE),
            significant(course.smallest_balance), std::to_string(course.smallest_at), words})});
}

}  // namespace

void check_dispatch_outcome(const program_reading& reading, const dispatch_result& dispatch,
                            const data_line& general, warning_list& warnings) {
  if (reading.data.N < 1) return;
  // Speaks only of converged runs, so it has to come before the return for those.
  check_tolerance_size(reading, dispatch, general, warnings);
  bool failed = !dispatch.lossless_converged || (dispatch.with_losses && !dispatch.converged);
  if (!failed) return;
  // Asked before the earlier findings are consulted, so a MAXITE that is too small is reported
  // even beside another explanation. The search for an endless course comes last, as it serves
  // only when nothing else explains the failure.
  if (check_iteration_limit(reading, dispatch, general, warnings)) return;
  if (failure_told(warnings)) return;
  check_endless_dispatch(reading, dispatch, general, warnings);
}

void check_tolerance_reach(const program_reading& reading, const dispatch_result& dispatch,
                           const data_line& general, warning_list& warnings) {
  // The balance must be above zero because its logarithm is taken further down.
  if (!dispatch.stalled || !(dispatch.smallest_balance > 0.0)) return;
  // A TOLE not above zero, or not a number, has a finding of its own.
  if (!(reading.data.TOLE > 0.0) || !(dispatch.smallest_balance > reading.data.TOLE)) return;
  std::string smallest = plain_decimals(dispatch.smallest_balance, 3, false);
  // Rounded up, so that the suggested value does not fall below the balance reached: 0.00009537 is
  // shown as 0.0000954, while the reach becomes 0.000096.
  std::string reach = plain_decimals(dispatch.smallest_balance, 2, true);
  warnings.push_back({general.number, general.column_of(tole_field),
                      say(dispatch.lossless_converged ? message::tole_unreachable
                                                      : message::tole_unreachable_lossless,
                          {plain_decimals(reading.data.TOLE, 4, false), smallest, reach}),
                      true});
}

void check_held_never_released(const program_reading& reading, const dispatch_result& dispatch,
                               const case_data_lines& lines, warning_list& warnings) {
  std::int32_t I = dispatch.held_plant;
  // Plants count from 1, so 0 means that no plant was held this way.
  if (I == 0) return;
  const data_line* line = line_of_plant(lines, I);
  if (!line) return;
  std::size_t field = dispatch.held_limit == plant_limit::PGMIN ? pgmin_field : pgmax_field;
  // The qualified call takes its words from the phrases of the dispatch, not from the checker's
  // own messages.
  warnings.push_back({line->number, line->column_of(field),
                      zav::say(phrase::held_never_released,
                               {std::to_string(I), limit_name(dispatch.held_limit),
                                shortest_text(limit_value(reading.data, I, dispatch.held_limit)),
                                std::to_string(dispatch.held_in_pass)}),
                      true});
}

void check_dispatch_limits(const program_reading& reading, const dispatch_result& dispatch,
                           const case_data_lines& lines, warning_list& warnings) {
  // The final generation and losses judged below are those of a loss-aware iteration that met
  // TOLE; other runs end here.
  if (!dispatch.with_losses || !dispatch.converged) return;
  // Goes by plant number, which can differ from the order of the lines, so the warnings added here
  // need not be in line order.
  for (std::int32_t I = 1; I <= reading.data.N; ++I) {
    if (const data_line* line = line_of_plant(lines, I)) {
      check_plant(reading, dispatch, *line, I, warnings);
    }
  }
  check_demand_and_losses(reading, dispatch, lines.general, warnings);
}

}  // namespace zav::check
