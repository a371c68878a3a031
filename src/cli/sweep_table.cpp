/*
 * Builds the header and the rows as separate strings, each from a list of fields that joined turns
 * into a line. The two lists must keep the same order, and the caller must pass both the same N. A
 * period above 0 belongs only under a header made with periods true; otherwise the columns shift.
 */
#include "cli/sweep_table.h"

#include <vector>

#include "io/number_text.h"

namespace zav {

namespace {

constexpr char record_end[] = "\r\n";

// The fields joined by commas; no field holds a comma, a quote or a line end.
std::string joined(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t at = 0; at < fields.size(); ++at) {
    // The comma goes before each field but the first, so an empty last field still keeps its
    // place.
    if (at > 0) row += ',';
    row += fields[at];
  }
  return row + record_end;
}

}  // namespace

std::string sweep_header(std::int32_t N, bool periods) {
  std::vector<std::string> names;
  if (periods) names.push_back("period");
  names.insert(names.end(), {"PD", "LAMBDA_lossless", "LAMBDA", "PL"});
  // With N = 2 the header has 4 + 2 + 4 = 10 columns, or 11 with the period.
  for (std::int32_t I = 1; I <= N; ++I) names.push_back("PG" + std::to_string(I));
  names.insert(names.end(), {"total_cost", "iterations", "ending", "limits_exceeded"});
  return joined(names);
}

std::string sweep_row(const results_record& record, std::size_t period, double PD, std::int32_t N) {
  const auto& final_dispatch = record.final_dispatch;
  std::vector<std::string> fields;
  if (period > 0) fields.push_back(std::to_string(period));
  fields.push_back(shortest_text(PD));
  fields.push_back(record.lossless ? shortest_text(record.lossless->LAMBDA) : "");
  fields.push_back(final_dispatch ? shortest_text(final_dispatch->LAMBDA) : "");
  fields.push_back(final_dispatch && final_dispatch->PL ? shortest_text(*final_dispatch->PL) : "");
  for (std::int32_t I = 0; I < N; ++I) {
    // PG counts from 0 here, so I = 0 fills column PG1. Plants without a value give empty fields,
    // which keeps the row N plants wide.
    bool known = final_dispatch && static_cast<std::size_t>(I) < final_dispatch->PG.size();
    fields.push_back(known ? shortest_text(final_dispatch->PG[I]) : "");
  }
  fields.push_back(final_dispatch ? shortest_text(final_dispatch->costs.total_cost) : "");
  fields.push_back(record.iterations ? std::to_string(record.iterations->count()) : "");
  fields.push_back(std::string(ending_of(record.ending).name));
  std::string limits;
  for (const limit_excess& excess : record.limits_exceeded) {
    // A semicolon between plants keeps the list in one unquoted field.
    if (!limits.empty()) limits += ';';
    limits += std::to_string(excess.plant) + ':';
    limits += limit_name(excess.limit);
  }
  fields.push_back(limits);
  return joined(fields);
}

}  // namespace zav
