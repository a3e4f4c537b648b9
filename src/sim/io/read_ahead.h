// Reading a big part on a second thread: the worker unzips the next pieces while the XML parser reads the ones
// before, so inflating and parsing run at the same time on two cores.
#pragma once

#include <cstdint>

#include "sim/io/xml_reader.h"

namespace sim::io {

// Whether a part of this expanded size is worth a worker thread (more than one piece, and a second core).
bool WorthReadingAhead(std::uint64_t size);

// The same bytes as `source`, read on a worker thread into a few buffers ahead of the caller. The source is
// called only on the worker; what it throws is thrown to the caller at the point of the part where it failed,
// so the part up to there is handed over first, as it would be without the worker. When the returned reader (its
// last copy) goes, the worker is stopped and joined, wherever the caller left off.
XmlPieces ReadAhead(XmlPieces source);

}  // namespace sim::io
