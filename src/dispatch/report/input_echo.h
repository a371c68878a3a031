#pragma once
// The echo of the case at the top of the report (unit 2), written while the
// case is read, at the points the reading names.
#include <cstdint>

#include "dispatch/case_data.h"

namespace zav {

void echo_banner_and_legend(const file_name_text& ARCDAT);
void echo_plant(const dispatch_case& data, std::int32_t I);
void echo_demand_and_limits(const dispatch_case& data);
void echo_loss_heading();
// Every coefficient of the completed matrix, row by row.
void echo_loss_coefficients(const dispatch_case& data);

}  // namespace zav
