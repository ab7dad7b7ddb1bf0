// The life of a character: waking, fighting, dying.
#include "main/Character.h"

#include "main/CharacterAnimator.h"
#include "main/CharacterMovement.h"
#include "main/CharactersInfo.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace main {

namespace {

// Binds a character to its sibling components, lets it wear down a contender's defense and takes
// it out of play when its own runs out. WakeUp has to come first, since it looks up the movement
// and animator that later steps use. UpdateHits passes the blow to the contender, whose OnHitMe
// subtracts the damage and may lead to MakeDead. Physics contacts are traced to a character
// through the touched object, then through its rigidbody, and passed to the touch hooks.
Character* characterOf(const platform::Collision& c) {
    if (c.object != nullptr) {
        if (auto* ch = c.object->getComponent<Character>()) {
            return ch;
        }
    }
    if (c.body != nullptr) {
        return c.body->object().getComponent<Character>();
    }
    return nullptr;
}

} // namespace

// A copy is a new character: authored values only.
Character::Character(const Character& other)
    : Behaviour(other), _characterSettings(other._characterSettings),
      _characterType(other._characterType) {}

CharacterMovement* Character::movement() const {
    return movement_.get();
}

CharacterAnimator* Character::animator() const {
    return animator_.get();
}

void Character::WakeUp() {
    // Must run before the lines below, because movement() and animator() return what it looks up.
    // A component that is absent is skipped.
    Initialize();
    if (auto* m = movement()) {
        m->WakeUp(*this);
    }
    if (auto* a = animator()) {
        a->WakeUp(*this);
    }
}

void Character::Initialize() {
    movement_ = object().getComponent<CharacterMovement>();
    animator_ = object().getComponent<CharacterAnimator>();
    isDead_ = false;
    isInited_ = true;
}

void Character::OnStart() {
    if (auto* m = movement()) {
        m->OnStart();
    }
}

void Character::setAnimator(CharacterAnimator* animator) {
    animator_ = animator;
}

// Unlike UpdateContender, this accepts null or a dead character and does not call
// OnChangeContender.
void Character::setContender(Character* contender) {
    contender_ = contender;
}

void Character::UpdateContender(Character* contender) {
    // A dying character is nobody's contender.
    if (contender == nullptr || contender->isDead() || contender == this->contender()) {
        return;
    }
    // Stored before the hook runs, so the hook finds the new contender through contender().
    contender_ = contender;
    OnChangeContender();
}

void Character::UpdateHits() {
    // The dead neither deal nor take further blows.
    Character* c = contender();
    if (isDead_ || c == nullptr || c->isDead() || !allowHit_) {
        return;
    }
    c->OnHitMe(*this);
}

void Character::OnHitMe(Character& hiter) {
    float& defense = _characterSettings.defense;
    // Damage is a rate per second: a hiter with damage 5 and a frame of 0.02 s removes 0.1, so a
    // defense of 10 lasts about two seconds. The reference points into this character's own
    // settings, so the authored value itself is used up.
    defense -= hiter.damage() * world().time().delta();
    if (defense <= 0.0f) {
        defense = 0.0f;
        MakeDead(&hiter);
    }
}

void Character::MakeDead(Character* killer) {
    (void)killer;
    // OnHitMe does not check for death itself, so this guard keeps removal, OnDead and destruction
    // to one run per death.
    if (isDead_) {
        return;
    }
    // Set before the calls below, so whatever they reach already sees this character as dead.
    isDead_ = true;
    // Out of the registry now rather than at teardown, so that no one draws a
    // dying character as contender in the rest of this frame.
    if (_characterType == CharacterType::Defender) {
        CharactersInfo::RemoveDefender(this);
    } else {
        CharactersInfo::RemoveEnemy(this);
    }
    if (auto* m = movement()) {
        m->Stop();
        m->allowLooking = false;
    }
    // Called before destruction is requested, so the hook can still use the object and its
    // components.
    OnDead();
    DestoryMe();
}

void Character::DestoryMe() {
    world().destroy(&object());
}

void Character::onContactEnter(const platform::Collision& collision) {
    // Contacts with anything that has no Character, such as plain scenery, are dropped here.
    if (Character* other = characterOf(collision)) {
        OnBeginTouch(*other);
    }
}

void Character::onContactExit(const platform::Collision& collision) {
    if (Character* other = characterOf(collision)) {
        OnEndTouch(*other);
    }
}

} // namespace main
