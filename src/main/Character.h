// A defender or an enemy: finds a contender, fights it while touching and
// dies when its defense runs out. The side classes (Defender, Enemy) register
// it with CharactersInfo and draw a contender from the other side every late
// frame; CharacterMovement on the same object walks it up to that contender.
#pragma once

#include "main/CharacterSettings.h"
#include "main/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace main {

class CharacterAnimator;
class CharacterMovement;

class Character : public platform::Behaviour {
public:
    CharacterType characterType() const { return _characterType; }
    CharacterMovement* movement() const;
    CharacterAnimator* animator() const;
    Character* contender() const { return contender_.get(); }
    bool isDead() const { return isDead_; }
    bool isInited() const { return isInited_; }
    bool allowHit() const { return allowHit_; }
    void setAllowHit(bool allow) { allowHit_ = allow; }
    float damage() const { return _characterSettings.damage; }
    float defense() const { return _characterSettings.defense; }

    // Initialize, then wakes the movement and the animator on this object.
    virtual void WakeUp();
    // Finds the movement and the animator on this object; clears isDead, sets isInited.
    virtual void Initialize();
    // The first frame: the movement takes its default facing and speed.
    virtual void OnStart();
    // A new contender was stored; nothing here.
    virtual void OnChangeContender() {}
    // Deals this frame's damage to the contender while touching an opponent.
    virtual void UpdateHits();
    // Dies once: stops, shows the death, destroys the object at the end of the frame.
    virtual void MakeDead(Character* killer);
    virtual void OnDead() {}
    virtual void DestoryMe();
    // Touching begins or ends with another character; the sides decide (nothing here).
    virtual void OnBeginTouch(Character& character) { (void)character; }
    virtual void OnEndTouch(Character& character) { (void)character; }

    // Stores a living contender other than the present one; none keeps the present one.
    void UpdateContender(Character* contender);
    // Takes hiter's damage for this frame's time; 0 defense or less kills.
    void OnHitMe(Character& hiter);

    // --- authored ---
    CharacterSettings _characterSettings;
    CharacterType _characterType = CharacterType::Defender;

protected:
    Character() = default;
    Character(const Character& other);

    void setAnimator(CharacterAnimator* animator);
    void setContender(Character* contender);

    // Every component of the object exists.
    void onCreate() override { WakeUp(); }
    void onBegin() override { OnStart(); }
    void onFrame() override { UpdateHits(); }
    void onContactEnter(const platform::Collision& collision) override;
    void onContactExit(const platform::Collision& collision) override;

private:
    platform::Ref<CharacterMovement> movement_;
    platform::Ref<CharacterAnimator> animator_;
    platform::Ref<Character> contender_;
    bool isDead_ = false;
    bool isInited_ = false;
    bool allowHit_ = false;
};

} // namespace main
