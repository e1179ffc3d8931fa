// libFuzzer entry for fuzz::CrossPromotionList (see Targets.hpp and scripts/fuzz.sh).
#include "Targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CrossPromotionList(data, size);
    return 0;
}
