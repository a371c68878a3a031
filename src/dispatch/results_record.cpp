#include "dispatch/results_record.h"

#include <utility>

#include "runtime/extended.h"

namespace zav {

void iteration_log::add(recorded_iteration iteration) {
  ++count_;
  if (first_.size() < kept_at_each_end) {
    first_.push_back(std::move(iteration));
  } else if (last_.size() < kept_at_each_end) {
    last_.push_back(std::move(iteration));
  } else {
    last_[next_last_] = std::move(iteration);
    next_last_ = (next_last_ + 1) % kept_at_each_end;
  }
}

std::int64_t iteration_log::omitted() const {
  return count_ - static_cast<std::int64_t>(first_.size() + last_.size());
}

std::vector<recorded_iteration> iteration_log::kept() const {
  std::vector<recorded_iteration> kept = first_;
  for (std::size_t at = 0; at < last_.size(); ++at) {
    kept.push_back(last_[(next_last_ + at) % last_.size()]);
  }
  return kept;
}

std::vector<double> plant_values(const dispatch_case& data, const plant_table& table) {
  std::vector<double> values;
  for (std::int32_t I = 1; I <= data.N; ++I) values.push_back(table(I));
  return values;
}

void record_input(results_record& record, const dispatch_case& data,
                  const std::array<std::string, 2>& titles) {
  recorded_input input{titles, data.N, data.IUNIT, data.MAXITE, data.TOLE, data.PD, {}, {}};
  for (std::int32_t I = 1; I <= data.N; ++I) {
    input.plants.push_back(
        {data.PGMIN(I), data.PGMAX(I), data.A(I, I), data.B(I, I), data.C(I, I)});
    std::vector<double> row;
    for (std::int32_t J = 1; J <= data.N; ++J) row.push_back(data.BIJ(I, J));
    input.B.push_back(std::move(row));
  }
  record.input = std::move(input);
}

void record_lossless_as_final(results_record& record) {
  if (!record.lossless) return;
  recorded_final final_dispatch;
  final_dispatch.LAMBDA = record.lossless->LAMBDA;
  final_dispatch.PG = record.lossless->PG;
  final_dispatch.SUMPG = record.lossless->SUMPG;
  record.final_dispatch = std::move(final_dispatch);
}

void record_limits_exceeded(results_record& record, const dispatch_case& data) {
  if (!record.final_dispatch) return;
  for (std::int32_t I = 1; I <= data.N; ++I) {
    double PG = data.PG(I);
    if (PG > data.PGMAX(I)) {
      double excess = static_cast<double>(static_cast<extended>(PG) - data.PGMAX(I));
      record.limits_exceeded.push_back({I, plant_limit::PGMAX, data.PGMAX(I), PG, excess});
    } else if (PG < data.PGMIN(I)) {
      double excess = static_cast<double>(static_cast<extended>(data.PGMIN(I)) - PG);
      record.limits_exceeded.push_back({I, plant_limit::PGMIN, data.PGMIN(I), PG, excess});
    }
  }
}

const char* ending_name(run_ending ending) {
  switch (ending) {
    case run_ending::normal:
      return "normal";
    case run_ending::no_network:
      return "no_network";
    case run_ending::name_too_long:
      return "name_too_long";
    case run_ending::data_file_missing:
      return "data_file_missing";
    case run_ending::general_data_error:
      return "general_data_error";
    case run_ending::plant_data_error:
      return "plant_data_error";
    case run_ending::loss_data_error:
      return "loss_data_error";
    case run_ending::lossless_not_converged:
      return "lossless_not_converged";
    case run_ending::not_converged:
      return "not_converged";
    case run_ending::fatal:
      return "fatal";
    case run_ending::cannot_run:
      return "cannot_run";
  }
  return "cannot_run";
}

// The messages the program writes for its endings, on the console or in
// the report, without the blanks that place them.
std::optional<std::string> ending_message(run_ending ending) {
  switch (ending) {
    case run_ending::no_network:
      return "*** CASO SIN RED, FIN DE LA EJECUCION ***";
    case run_ending::name_too_long:
      return "ERROR: EL NOMBRE DEL ARCHIVO FUENTE SUPERA LOS  30 CARACTERES ADMITIDOS";
    case run_ending::data_file_missing:
      return "*** EL ARCHIVO DE DATOS NO EXISTE ***";
    case run_ending::general_data_error:
      return "*** ERROR EN LOS DATOS GENERALES ***";
    case run_ending::plant_data_error:
      return "*** ERROR EN LOS DATOS DE MAQUINAS ***";
    case run_ending::loss_data_error:
      return "* ERROR EN LOS DATOS DE LOS COEFICIENTES \"B\" *";
    case run_ending::lossless_not_converged:
      return "*** SIN CONVERGENCIA EN EL CASO SIN PERDIDAS ***";
    case run_ending::not_converged:
      return "*** SIN CONVERGENCIA ***";
    default:
      return std::nullopt;
  }
}

}  // namespace zav
