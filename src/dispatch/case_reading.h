#pragma once
// Reading the case data file (unit 1) into a dispatch_case, echoing it to
// the report as it goes.
#include "dispatch/case_data.h"
#include "dispatch/input_echo.h"

namespace zav {

enum class reading_result { complete, general_data_error, plant_data_error, loss_data_error };

reading_result read_case(dispatch_case& data, const file_name_text& ARCDAT);

}  // namespace zav
