// Prints what the host showed the user: one line per interaction, or JSON Lines for other programs.
#pragma once

#include <ostream>

#include "sim/ui/transcript.h"

namespace cli {

// "MsgBox [title] text -> answer", line breaks inside texts written as "\n".
void PrintInteraction(std::ostream& out, const sim::Interaction& interaction);
// {"kind":..,"title":..,"text":..,"buttons":..,"answer":..,"form":..} on one line.
void PrintInteractionJson(std::ostream& out, const sim::Interaction& interaction);

}  // namespace cli
