/*
 * Burns the character repeatedly by gathering contact time in physics steps and spending it in
 * portions of timeToTakeDamage.
 */
#include "track/LavaObsticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameC.h"

void LavaObsticle::Start() {
    SetObsticleType(::ObsticleType::Lava);
}

void LavaObsticle::OnCollisionStay(const engine::Collision& collision) {
    const bool player = collision.gameObject && collision.gameObject->CompareTag("Player");
    if (player && timeOnObsticle >= timeToTakeDamage) {
        if (GameC* game = GameC::Instance()) game->HitObsticle(::ObsticleType::Lava, damage);
        // Subtracting instead of zeroing keeps the excess: 0.51 gathered with 0.5 per burn leaves
        // 0.01.
        timeOnObsticle -= timeToTakeDamage;
    }
    // Contacts arrive from the physics step, whose length is the time that passed.
    timeOnObsticle += engine::Time::FixedDeltaTime();
}
