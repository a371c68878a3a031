/*
 * Judges the numbers of a case against ranges and against each other, and appends a warning at the
 * line and column of the field concerned. Some checks take the numbers from the data lines, others
 * from the case as the program stored it, with the data line giving the position and the wording.
 * Findings that explain a failing dispatch go through a separate helper that marks them as such.
 * The checks share no state but the warning list they append to.
 */
#include "check/value_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "check/messages.h"
#include "check/report_size.h"
#include "dispatch/run_ending.h"

namespace zav::check {

namespace {

// These names index both the values and the layout of a data_line, so their order must stay that
// of the fields on the line.
enum general_field : std::size_t { n_field, iunit_field, maxite_field, tole_field, pd_field };
enum plant_field : std::size_t { k_field, pgmin_field, pgmax_field, a_field, b_field, c_field };

void warn_at(warning_list& warnings, const data_line& line, std::size_t field, std::string text) {
  warnings.push_back({line.number, line.column_of(field), std::move(text)});
}

// A finding that tells why the dispatch fails.
void warn_of_failure_at(warning_list& warnings, const data_line& line, std::size_t field,
                        std::string text) {
  // The final true sets tells_why_the_dispatch_fails, which warn_at leaves false.
  warnings.push_back({line.number, line.column_of(field), std::move(text), true});
}

std::string value_of(const data_line& line, std::size_t field) {
  return line.layout[field].name + " = " + shown(line.values[field], line.layout[field]);
}

// "1.2 GB", "350 MB": the size with one decimal in the largest fitting unit.
std::string size_text(double bytes) {
  const char* units[] = {"bytes", "kB", "MB", "GB", "TB", "PB"};
  int unit = 0;
  // 100'000'000 is divided twice and gives "100.0 MB". The bound 5 is the index of the last unit,
  // so still larger sizes stay in PB.
  while (bytes >= 1000.0 && unit < 5) {
    bytes /= 1000.0;
    ++unit;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%.1f %s", bytes, units[unit]);
  return text;
}

}  // namespace

void check_general_values(const program_reading& reading, const data_line& general,
                          warning_list& warnings) {
  // The tests below read the stored case, not the line, so they are skipped when the line's fields
  // did not convert.
  if (!general.converted) return;
  const dispatch_case& data = reading.data;
  if (data.N < 1 || data.N > max_plants) {
    warn_of_failure_at(
        warnings, general, n_field,
        data.N == 0 ? say(message::n_zero) : say(message::n_outside, {std::to_string(data.N)}));
  }
  if (data.IUNIT != 0 && data.IUNIT != 1) {
    warn_at(warnings, general, iunit_field,
            say(message::iunit_unknown, {std::to_string(data.IUNIT)}));
  }
  if (data.MAXITE <= 0) {
    warn_of_failure_at(
        warnings, general, maxite_field,
        say(message::maxite_not_positive,
            {std::to_string(data.MAXITE), ending_of(run_ending::lossless_not_converged).words}));
  }
  // NaN has to be asked for first: it compares false with everything, so the test for zero or less
  // would let it through.
  if (std::isnan(data.TOLE)) {
    warn_of_failure_at(warnings, general, tole_field, say(message::tole_not_a_number));
  } else if (data.TOLE <= 0.0) {
    warn_of_failure_at(warnings, general, tole_field,
                       say(message::tole_not_positive, {value_of(general, tole_field)}));
  }
}

void check_plant_values(const program_reading& reading, const case_data_lines& lines,
                        warning_list& warnings) {
  std::int32_t N = reading.data.N;
  std::map<std::int32_t, int> line_of_plant;
  std::int32_t position = 0;
  for (const data_line& line : lines.plants) {
    // Counted before unconverted lines are skipped, so that the position remains the line's place
    // among the plant lines.
    ++position;
    if (!line.converted) continue;
    auto K = static_cast<std::int32_t>(line.values[k_field]);
    // A K of 0 takes its number from the position: on the third plant line it means plant 3, and
    // it counts as given twice if an earlier line already had plant 3.
    std::int32_t plant = K == 0 ? position : K;
    if (plant < 1 || plant > N) {
      warn_at(warnings, line, k_field,
              say(message::plant_number_outside, {std::to_string(K), std::to_string(N)}));
    } else if (line_of_plant.count(plant) != 0) {
      warn_at(warnings, line, k_field,
              say(message::plant_given_twice,
                  {std::to_string(plant), std::to_string(line_of_plant[plant])}));
    } else {
      // The first line of a plant stays in the map, so a second and a third repetition both refer
      // back to it.
      line_of_plant[plant] = line.number;
    }
    // The limits and the cost are checked even where the plant number was found wrong. Negative
    // limits are plain warnings, while a lower limit above the upper one is marked as a reason for
    // failure; equal limits pass.
    double lower = line.values[pgmin_field], upper = line.values[pgmax_field];
    if (lower < 0.0)
      warn_at(warnings, line, pgmin_field,
              say(message::value_negative, {value_of(line, pgmin_field)}));
    if (upper < 0.0)
      warn_at(warnings, line, pgmax_field,
              say(message::value_negative, {value_of(line, pgmax_field)}));
    if (lower > upper) {
      warn_of_failure_at(warnings, line, pgmin_field,
                         say(message::pgmin_above_pgmax,
                             {value_of(line, pgmin_field), value_of(line, pgmax_field)}));
    }
    // Written as a negation so that NaN is reported along with zero and negative values.
    if (!(line.values[a_field] > 0.0)) {
      warn_of_failure_at(warnings, line, a_field,
                         say(message::a_not_positive, {value_of(line, a_field)}));
    }
  }
}

void check_demand(const program_reading& reading, const case_data_lines& lines,
                  warning_list& warnings) {
  const dispatch_case& data = reading.data;
  if (data.N < 1) return;
  double least = 0.0, most = 0.0;
  // The demand must lie within the summed limits, both ends included. Plants of 50 to 200 and 40
  // to 150 give 90 and 350, so a PD of 80 is too low and a PD of 350 passes.
  for (std::int32_t I = 1; I <= data.N; ++I) {
    least += data.PGMIN(I);
    most += data.PGMAX(I);
  }
  const data_line& general = lines.general;
  // The sums are shown in the shape of the PD field, so that they read like the value they are
  // compared with.
  const field_shape& power = general.layout[pd_field];
  if (data.PD < least) {
    warn_of_failure_at(
        warnings, general, pd_field,
        say(message::pd_below_pgmin, {value_of(general, pd_field), shown(least, power)}));
  } else if (data.PD > most) {
    warn_of_failure_at(
        warnings, general, pd_field,
        say(message::pd_above_pgmax, {value_of(general, pd_field), shown(most, power)}));
  }
}

void check_loss_coefficients(const program_reading& reading, const case_data_lines& lines,
                             warning_list& warnings) {
  std::int32_t N = reading.data.N;
  // Both triangles are compared, which takes N lines of coefficients; with fewer there is nothing
  // to say.
  if (N < 1 || static_cast<std::int32_t>(lines.losses.size()) < N) return;
  // Takes row and column counted from 1, as in B(I,J), and does not check them: each of the first
  // N lines must hold at least N values.
  auto typed = [&](std::int32_t I, std::int32_t J) {
    return lines.losses[static_cast<std::size_t>(I - 1)].values[static_cast<std::size_t>(J - 1)];
  };
  bool upper_given = false;
  for (std::int32_t I = 1; I <= N; ++I) {
    // One nonzero value above the diagonal is enough. It decides below between a warning for each
    // lone value and a single one for the whole triangle.
    for (std::int32_t J = I + 1; J <= N; ++J) upper_given = upper_given || typed(I, J) != 0.0;
  }
  bool lower_only_reported = false;
  for (std::int32_t I = 1; I <= N; ++I) {
    const data_line& line = lines.losses[static_cast<std::size_t>(I - 1)];
    auto diagonal = static_cast<std::size_t>(I - 1);
    if (typed(I, I) < 0.0) {
      warn_at(warnings, line, diagonal, say(message::value_negative, {value_of(line, diagonal)}));
    }
    for (std::int32_t J = 1; J < I; ++J) {
      // Reported is a nonzero value below the diagonal whose mirror above it is zero. A pair that
      // is nonzero on both sides is passed over, even if its two values differ.
      if (typed(I, J) == 0.0 || typed(J, I) != 0.0) continue;
      auto column = static_cast<std::size_t>(J - 1);
      std::string mirror = "B(" + std::to_string(J) + "," + std::to_string(I) + ")";
      std::string text = say(message::lower_triangle_asymmetric, {value_of(line, column), mirror});
      if (upper_given) {
        warn_at(warnings, line, column, text);
      } else if (!lower_only_reported) {
        // With nothing above the diagonal, each nonzero value below it would give the same
        // finding, so the first one found, row by row, stands for the rest.
        warn_at(warnings, line, column, say(message::lower_triangle_only, {text}));
        lower_only_reported = true;
      }
    }
  }
}

bool check_unsolvable_values(const case_data_lines& lines, std::size_t used_losses,
                             warning_list& warnings) {
  // Beyond this, a value's square is not an 8-byte real.
  const double largest_square_root = std::sqrt(std::numeric_limits<double>::max());
  bool found = false;
  auto look_at = [&](const data_line& line, std::size_t from, std::size_t to) {
    if (!line.converted) return;
    // The range excludes `to` and is cut to the values the line has, so a short line is not read
    // past its end.
    for (std::size_t field = from; field < std::min(to, line.values.size()); ++field) {
      double value = line.values[field];
      // Infinity and NaN must fail the first test, as NaN would not be singled out by its size.
      // The absolute value makes large negative numbers count too.
      if (std::isfinite(value) && std::fabs(value) <= largest_square_root) continue;
      found = true;
      std::string named = value_of(line, field);
      if (!std::isfinite(value)) {
        message what = std::isnan(value) ? message::not_a_number_word : message::infinite_word;
        warn_at(warnings, line, field, say(message::value_not_finite, {named, say(what)}));
      } else {
        warn_at(warnings, line, field, say(message::square_overflows, {named, "1.8E+308"}));
      }
    }
  };
  // TOLE has a finding of its own; the integers hold no such values.
  look_at(lines.general, pd_field, pd_field + 1);
  for (const data_line& line : lines.plants) look_at(line, pgmin_field, c_field + 1);
  // Columns from `used_losses` on are ignored, so a strange value there neither warns nor changes
  // the result.
  for (const data_line& line : lines.losses) look_at(line, 0, used_losses);
  return found;
}

void check_report_size(const program_reading& reading, const data_line& general,
                       warning_list& warnings) {
  const dispatch_case& data = reading.data;
  // With MAXITE at 1 or below, the count of iterations computed next would be zero or negative.
  if (data.N < 1 || data.NCERO == data.N * data.N || data.MAXITE <= 1) return;
  // The loss-aware iteration that does not converge runs MAXITE − 1 times.
  double iterations = static_cast<double>(data.MAXITE) - 1.0;
  auto block = iteration_report_bytes(data.N);
  // For example, a block of 400 bytes and a MAXITE of 300001 give 120,000,000 bytes, which is over
  // the limit and is shown as "120.0 MB".
  double bytes = iterations * static_cast<double>(block);
  if (bytes <= static_cast<double>(report_size_limit)) return;
  warn_at(warnings, general, maxite_field,
          say(message::report_too_large,
              {std::to_string(data.MAXITE), std::to_string(block), size_text(bytes),
               size_text(static_cast<double>(report_size_limit))}));
}

}  // namespace zav::check
