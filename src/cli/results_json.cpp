/*
 * Writes one results_record as a single JSON object. results_json owns the json_writer and hands
 * it by reference to the helpers, so the order of the calls is the order of the members in the
 * text. Most helpers write just a value and rely on the caller to have written its key;
 * write_summary_table, write_costs and optional_member write their own keys into the object
 * already open. Parts the run did not reach stay in the output as null, so the top-level members
 * are the same for every ending.
 */
#include "cli/results_json.h"

#include "cli/json_writer.h"

namespace zav {

namespace {

void write_input(json_writer& json, const recorded_input& input) {
  json.begin_object();
  json.key("titles");
  json.begin_array();
  for (const std::string& title : input.titles) json.value(title);
  json.end_array();
  json.member("N", input.N);
  json.member("IUNIT", input.IUNIT);
  json.member("MAXITE", input.MAXITE);
  json.member("TOLE", input.TOLE);
  json.member("PD", input.PD);
  json.key("plants");
  json.begin_array();
  // Raised before it is written, so the first plant is number 1.
  std::int32_t plant = 0;
  for (const recorded_plant& each : input.plants) {
    json.begin_object();
    json.member("plant", ++plant);
    json.member("PGMIN", each.PGMIN);
    json.member("PGMAX", each.PGMAX);
    json.member("A", each.A);
    json.member("B", each.B);
    json.member("C", each.C);
    json.end_object();
  }
  json.end_array();
  json.key("B");
  json.begin_array();
  // Each row becomes an inner array, so the matrix keeps its rows; with no rows the member is an
  // empty array. The key B of a plant sits in that plant's own object and does not clash with this
  // one.
  for (const std::vector<double>& row : input.B) json.array(row);
  json.end_array();
  json.end_object();
}

void write_lossless(json_writer& json, const recorded_lossless& lossless) {
  json.begin_object();
  json.member("LAMBDA", lossless.LAMBDA);
  json.member("SUMPG", lossless.SUMPG);
  json.key("PG");
  json.array(lossless.PG);
  json.key("at_limit");
  json.begin_array();
  for (plant_limit held : lossless.at_limit) {
    // An entry that is not held still takes its place as null, so positions in the array match
    // those in lossless.at_limit.
    if (held == plant_limit::none) {
      json.null();
    } else {
      json.value(limit_name(held));
    }
  }
  json.end_array();
  json.end_object();
}

void write_iteration(json_writer& json, const recorded_iteration& iteration) {
  json.begin_object();
  json.member("ITER", iteration.ITER);
  json.member("LAMBDA", iteration.LAMBDA);
  json.key("PG");
  json.array(iteration.PG);
  json.member("PL", iteration.PL);
  json.member("SUMPG", iteration.SUMPG);
  json.member("BAL", iteration.BAL);
  json.member("DELTA_LAMBDA", iteration.DELTA_LAMBDA);
  json.end_object();
}

void write_iterations(json_writer& json, const iteration_log& iterations) {
  json.begin_object();
  // Both numbers come from the log itself, not from the length of the kept list, so a reader can
  // tell when iterations were left out.
  json.member("count", iterations.count());
  json.member("omitted", iterations.omitted());
  json.key("kept");
  json.begin_array();
  for (const recorded_iteration& iteration : iterations.kept()) write_iteration(json, iteration);
  json.end_array();
  json.end_object();
}

// A per-plant table of the summary, or null for a dispatch without one.
void write_summary_table(json_writer& json, const char* name,
                         const std::optional<recorded_summary>& summary,
                         std::vector<double> recorded_summary::*table) {
  json.key(name);
  if (summary) {
    // The member pointer picks which vector of the summary to write, so one function serves all
    // four tables.
    json.array((*summary).*table);
  } else {
    json.null();
  }
}

void write_costs(json_writer& json, const recorded_costs& costs) {
  // No object is opened here: the members land in the one the caller has open, beside LAMBDA and
  // PG in write_final.
  json.key("variable_cost");
  json.array(costs.variable_cost);
  json.member("total_variable_cost", costs.total_variable_cost);
  json.member("average_variable_cost", costs.average_variable_cost);
  json.key("cost");
  json.array(costs.cost);
  json.member("total_cost", costs.total_cost);
  json.member("average_total_cost", costs.average_total_cost);
}

void write_final(json_writer& json, const recorded_final& final_dispatch) {
  json.begin_object();
  json.member("LAMBDA", final_dispatch.LAMBDA);
  json.key("PG");
  json.array(final_dispatch.PG);
  json.member("PL", final_dispatch.PL);
  json.member("SUMPG", final_dispatch.SUMPG);
  // The four tables hang on the same optional, so they are either all arrays or all null.
  write_summary_table(json, "dPL_dPG", final_dispatch.summary, &recorded_summary::dPL_dPG);
  write_summary_table(json, "L", final_dispatch.summary, &recorded_summary::L);
  write_summary_table(json, "dF_dPG", final_dispatch.summary, &recorded_summary::dF_dPG);
  write_summary_table(json, "dF_dPG_L", final_dispatch.summary, &recorded_summary::dF_dPG_L);
  write_costs(json, final_dispatch.costs);
  json.end_object();
}

void write_limits_exceeded(json_writer& json, const std::vector<limit_excess>& limits) {
  json.begin_array();
  for (const limit_excess& each : limits) {
    json.begin_object();
    // The number comes from the entry itself here, not from its position in the list as in
    // write_input.
    json.member("plant", each.plant);
    json.member("limit", limit_name(each.limit));
    json.member("limit_value", each.limit_value);
    json.member("PG", each.PG);
    json.member("excess", each.excess);
    json.end_object();
  }
  json.end_array();
}

// A member that is either the part written by `write_part` or null.
template <class Part, class Writer>
void optional_member(json_writer& json, const char* name, const std::optional<Part>& part,
                     Writer write_part) {
  // The key is written before the test, so it always gets a value; a key left without one would
  // break the JSON and swallow the next comma.
  json.key(name);
  if (part) {
    write_part(json, *part);
  } else {
    json.null();
  }
}

void write_fragment(json_writer& json, const report_fragment& fragment) {
  json.begin_object();
  json.member("path", fragment.path);
  json.member("bytes", fragment.bytes);
  json.member("replaced_earlier", fragment.replaced_earlier);
  json.end_object();
}

void write_cause(json_writer& json, const nonconvergence_cause& cause) {
  json.begin_object();
  json.member("kind", cause_name(cause.kind));
  json.member("lossless", cause.lossless);
  json.member("iteration", cause.iteration);
  json.member("lambda_stalled", cause.lambda_stalled);
  json.member("smallest_balance", cause.smallest_balance);
  // When there is no smallest_balance, null is written instead of whatever number smallest_at
  // holds. The explicit optional gives both branches a common type, which a bare integer and
  // nullopt do not have.
  json.member("smallest_at", cause.smallest_balance ? std::optional<std::int32_t>(cause.smallest_at)
                                                    : std::nullopt);
  json.member("balance_step", cause.balance_step);
  json.key("held");
  // The plant, limit and pass are written for this kind alone; for other kinds the member is null,
  // so their values in the cause are not shown.
  if (cause.kind == cause_kind::held_never_released) {
    json.begin_object();
    json.member("plant", cause.plant);
    json.member("limit", limit_name(cause.held_at));
    json.member("limit_value", cause.limit_value);
    json.member("pass", cause.held_in_pass);
    json.end_object();
  } else {
    json.null();
  }
  json.member("text", cause_words(cause));
  json.end_object();
}

}  // namespace

std::string results_json(const results_record& record) {
  json_writer json;
  // A case refused because its report would replace it has only its path, ending and message set
  // by run_recorded, and the optional parts below then come out as null.
  json.begin_object();
  json.member("format", "zav-results");
  json.member("version", std::int32_t{1});
  json.member("case", record.case_path);
  json.member("report", record.report_path);
  optional_member(json, "partial_report", record.partial_report, write_fragment);
  json.member("ending", ending_of(record.ending).name);
  json.member("message", record.message);
  // Null when the record has no line; end_engine clears it after a fatal failure, so such an
  // ending does not point at a line of the case.
  json.member("line", record.line);
  optional_member(json, "input", record.input, write_input);
  optional_member(json, "lossless", record.lossless, write_lossless);
  optional_member(json, "iterations", record.iterations, write_iterations);
  optional_member(json, "cause", record.cause, write_cause);
  optional_member(json, "final", record.final_dispatch, write_final);
  json.key("limits_exceeded");
  // Unlike the optional parts, this is an array even when nothing was exceeded: it is then empty,
  // not null.
  write_limits_exceeded(json, record.limits_exceeded);
  json.member("limits", record.limits_enforced ? "enforced" : "ignored");
  json.end_object();
  // The text is copied into the returned string before the writer that owns it is destroyed.
  return json.text();
}

}  // namespace zav
