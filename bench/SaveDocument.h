// A realistic save document ("AllModInfo" with every module's member) of about 50 KB in compact form, the
// same text on every call, for the benchmarks of the JSON model and of the archive's encryption.
#pragma once

#include <string>

namespace Kestrune::Bench {

std::string SaveDocumentText();

}  // namespace Kestrune::Bench
