#pragma once

#include "soundoutput.h"

#include <array>

class QObject;
class QSoundEffect;

// The sound device, as the module opens it: a few sound effects taken in turn, so that a quick
// second request does not cut off the first.
class EffectOutput : public SoundOutput {
public:
    // The effects belong to the owner's object tree, as the window's other controls do.
    explicit EffectOutput(QObject* owner);
    ~EffectOutput() override;
    void play(const QString& path) override;

private:
    std::array<QSoundEffect*, 4> m_effects{};
    size_t m_next = 0;
};
