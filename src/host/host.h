// The whole host interface in one include.
#pragma once

#include "host/application.h"
#include "host/cell_format.h"
#include "host/command_bars.h"
#include "host/constants.h"
#include "host/drawing.h"
#include "host/error.h"
#include "host/format_conditions.h"
#include "host/forms.h"
#include "host/fwd.h"
#include "host/platform.h"
#include "host/range.h"
#include "host/text.h"
#include "host/value.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"
