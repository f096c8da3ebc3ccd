/*
 * Plays the two pickup sparkles and repositions the gold one; a call whose particle system is
 * absent does nothing.
 */
#include "collect/GoodiesCollectEffect.h"

#include "engine/core/Transform.h"

void GoodiesCollectEffect::PlayGold() {
    if (engine::ParticleSystem* gold = Gold.Get()) gold->Play();
}

void GoodiesCollectEffect::PlayDiamond() {
    if (engine::ParticleSystem* diamond = Diamond.Get()) diamond->Play();
}

void GoodiesCollectEffect::MoveGoldPositionTo(engine::Vec3 newWorldPosition) {
    if (engine::ParticleSystem* gold = Gold.Get()) gold->GetTransform()->SetPosition(newWorldPosition);
}
