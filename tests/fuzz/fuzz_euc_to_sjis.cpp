// The counted length equals the output, text read without a mark is written
// back without one, and valid text survives the round trip.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_shiftjis.h"
#include "textcode/jisconv.h"

using namespace vellumo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    std::size_t lost = 0, back = 0;
    const std::string out = ConvertEucToSjis(raw, lost);
    if (out.size() != EucToSjisLength(raw)) std::abort();
    // What was read without a mark is written without one and reads the same.
    if (lost == 0 && (ConvertEucToSjis(ConvertSjisToEuc(out, back)) != out || back != 0)) std::abort();
    CheckRoundTrip(ValidShiftJis(raw));
    return 0;
}
