// The date a PDF of this run carries, so that the same pictures give the
// same bytes: SOURCE_DATE_EPOCH when it is set (as reproducible builds ask),
// otherwise the moment the run's first PDF was written, for every PDF of the
// run whatever thread writes it.
#pragma once

#include <string>

namespace querval {

// The date as cairo takes it, "YYYY-MM-DDThh:mm:ssZ" (UTC).
const std::string& pdfCreationDate();

}  // namespace querval
