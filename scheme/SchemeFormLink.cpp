#include "scheme/SchemeFormLink.h"

#include "scheme/SchemeUnit.h"

namespace sfk {

void TSchemeFormLink::ShowPhase(const TPhase* phase) {
    form_.ShowPhase(phase);
}

} // namespace sfk
