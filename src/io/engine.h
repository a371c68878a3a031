#pragma once
// What the program uses of the I/O engine: start-up and clean-up, OPEN and
// the write-out of a unit, the data transfer statement in three steps
// (start_transfer, one transfer_item per item, finish_transfer), the check
// of a format text against its items while the program compiles, the
// account of what the reads of a unit take, and the longest input record
// the engine reads. The program writes its statements through the typed
// front on top of these (statement.h).
#include "io/internal/format/format_compile.h"
#include "io/internal/statement/open_file.h"
#include "io/internal/statement/transfer.h"
#include "io/internal/units/engine_startup.h"
#include "io/internal/units/input_account.h"
#include "io/internal/units/longest_record.h"
