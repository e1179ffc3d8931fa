// libFuzzer entry for fuzz::TemplateLoader (see Targets.hpp and scripts/fuzz.sh).
#include "Targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TemplateLoader(data, size);
    return 0;
}
