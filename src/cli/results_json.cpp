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
  json.key("N");
  json.value(input.N);
  json.key("IUNIT");
  json.value(input.IUNIT);
  json.key("MAXITE");
  json.value(input.MAXITE);
  json.key("TOLE");
  json.value(input.TOLE);
  json.key("PD");
  json.value(input.PD);
  json.key("plants");
  json.begin_array();
  std::int32_t plant = 0;
  for (const recorded_plant& each : input.plants) {
    json.begin_object();
    json.key("plant");
    json.value(++plant);
    json.key("PGMIN");
    json.value(each.PGMIN);
    json.key("PGMAX");
    json.value(each.PGMAX);
    json.key("A");
    json.value(each.A);
    json.key("B");
    json.value(each.B);
    json.key("C");
    json.value(each.C);
    json.end_object();
  }
  json.end_array();
  json.key("B");
  json.begin_array();
  for (const std::vector<double>& row : input.B) json.array(row);
  json.end_array();
  json.end_object();
}

void write_lossless(json_writer& json, const recorded_lossless& lossless) {
  json.begin_object();
  json.key("LAMBDA");
  json.value(lossless.LAMBDA);
  json.key("SUMPG");
  json.value(lossless.SUMPG);
  json.key("PG");
  json.array(lossless.PG);
  json.key("at_limit");
  json.begin_array();
  for (plant_limit held : lossless.at_limit) {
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
  json.key("ITER");
  json.value(iteration.ITER);
  json.key("LAMBDA");
  json.value(iteration.LAMBDA);
  json.key("PG");
  json.array(iteration.PG);
  json.key("PL");
  json.value(iteration.PL);
  json.key("SUMPG");
  json.value(iteration.SUMPG);
  json.key("BAL");
  json.value(iteration.BAL);
  json.key("DELTA_LAMBDA");
  json.value(iteration.DELTA_LAMBDA);
  json.end_object();
}

void write_iterations(json_writer& json, const iteration_log& iterations) {
  json.begin_object();
  json.key("count");
  json.value(iterations.count());
  json.key("omitted");
  json.value(iterations.omitted());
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
    json.array((*summary).*table);
  } else {
    json.null();
  }
}

void write_costs(json_writer& json, const recorded_costs& costs) {
  json.key("variable_cost");
  json.array(costs.variable_cost);
  json.key("total_variable_cost");
  json.value(costs.total_variable_cost);
  json.key("average_variable_cost");
  json.value(costs.average_variable_cost);
  json.key("cost");
  json.array(costs.cost);
  json.key("total_cost");
  json.value(costs.total_cost);
  json.key("average_total_cost");
  json.value(costs.average_total_cost);
}

void write_final(json_writer& json, const recorded_final& final_dispatch) {
  json.begin_object();
  json.key("LAMBDA");
  json.value(final_dispatch.LAMBDA);
  json.key("PG");
  json.array(final_dispatch.PG);
  json.key("PL");
  json.value(final_dispatch.PL);
  json.key("SUMPG");
  json.value(final_dispatch.SUMPG);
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
    json.key("plant");
    json.value(each.plant);
    json.key("limit");
    json.value(limit_name(each.limit));
    json.key("limit_value");
    json.value(each.limit_value);
    json.key("PG");
    json.value(each.PG);
    json.key("excess");
    json.value(each.excess);
    json.end_object();
  }
  json.end_array();
}

// A member that is either the part written by `write_part` or null.
template <class Part, class Writer>
void optional_member(json_writer& json, const char* name, const std::optional<Part>& part,
                     Writer write_part) {
  json.key(name);
  if (part) {
    write_part(json, *part);
  } else {
    json.null();
  }
}

void write_fragment(json_writer& json, const report_fragment& fragment) {
  json.begin_object();
  json.key("path");
  json.value(fragment.path);
  json.key("bytes");
  json.value(fragment.bytes);
  json.key("replaced_earlier");
  json.value(fragment.replaced_earlier);
  json.end_object();
}

void write_cause(json_writer& json, const nonconvergence_cause& cause) {
  json.begin_object();
  json.key("kind");
  json.value(cause_name(cause.kind));
  json.key("lossless");
  json.value(cause.lossless);
  json.key("iteration");
  json.value(cause.iteration);
  json.key("lambda_stalled");
  json.value(cause.lambda_stalled);
  json.key("smallest_balance");
  json.value(cause.smallest_balance);
  json.key("smallest_at");
  json.value(cause.smallest_balance ? std::optional<std::int32_t>(cause.smallest_at)
                                    : std::nullopt);
  json.key("balance_step");
  json.value(cause.balance_step);
  json.key("held");
  if (cause.kind == cause_kind::held_never_released) {
    json.begin_object();
    json.key("plant");
    json.value(cause.plant);
    json.key("limit");
    json.value(limit_name(cause.held_at));
    json.key("limit_value");
    json.value(cause.limit_value);
    json.key("pass");
    json.value(cause.held_in_pass);
    json.end_object();
  } else {
    json.null();
  }
  json.key("text");
  json.value(cause_words(cause));
  json.end_object();
}

}  // namespace

std::string results_json(const results_record& record) {
  json_writer json;
  json.begin_object();
  json.key("format");
  json.value("zav-results");
  json.key("version");
  json.value(std::int32_t{1});
  json.key("case");
  json.value(record.case_path);
  json.key("report");
  json.value(record.report_path);
  optional_member(json, "partial_report", record.partial_report, write_fragment);
  json.key("ending");
  json.value(ending_of(record.ending).name);
  json.key("message");
  json.value(record.message);
  json.key("line");
  json.value(record.line);
  optional_member(json, "input", record.input, write_input);
  optional_member(json, "lossless", record.lossless, write_lossless);
  optional_member(json, "iterations", record.iterations, write_iterations);
  optional_member(json, "cause", record.cause, write_cause);
  optional_member(json, "final", record.final_dispatch, write_final);
  json.key("limits_exceeded");
  write_limits_exceeded(json, record.limits_exceeded);
  json.key("limits");
  json.value(record.limits_enforced ? "enforced" : "ignored");
  json.end_object();
  return json.text();
}

}  // namespace zav
