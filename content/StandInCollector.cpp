#include "content/StandInCollector.h"

namespace content {

void StandInCollector::MakeNeckWithRings(int /*ringsToShow*/) {}

void StandInCollector::SpawnDamageEffect(int /*ringCount*/) {}

}  // namespace content
