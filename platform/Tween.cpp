#include "platform/Tween.h"

#include "platform/Sequences.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace sprout {

// --- Ease curves ---

namespace {

float OutBounce(float p) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (p < 1 / d) return k * p * p;
    if (p < 2 / d) {
        p -= 1.5f / d;
        return k * p * p + 0.75f;
    }
    if (p < 2.5f / d) {
        p -= 2.25f / d;
        return k * p * p + 0.9375f;
    }
    p -= 2.625f / d;
    return k * p * p + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return p;
        case Ease::OutExpo:
            // The plain formula stops just short of 1 at the end.
            return p == 1 ? 1 : 1 - std::exp2(-10 * p);
        case Ease::InBounce:
            return 1 - OutBounce(1 - p);
        case Ease::Spring: {
            float rest = 1 - p;
            return (std::sin(kPi * p * (0.2f + 2.5f * p * p * p)) * std::pow(rest, 2.2f) + p) * (1 + 1.2f * rest);
        }
    }
    return p;
}

// --- Properties ---

namespace {

enum class Property { Position, Scale, Rotation };

Property PropertyOf(TweenKind kind) {
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::ShakePosition:
            return Property::Position;
        case TweenKind::Scale:
        case TweenKind::ShakeScale:
            return Property::Scale;
        case TweenKind::AddRotation:
        case TweenKind::ShakeRotation:
            return Property::Rotation;
    }
    return Property::Position;
}

bool IsShake(TweenKind kind) {
    return kind == TweenKind::ShakePosition || kind == TweenKind::ShakeScale || kind == TweenKind::ShakeRotation;
}

// Positions are world positions, scales local scales.
Vec3 Read(const SceneObject& object, Property property) {
    return property == Property::Position ? object.Position() : object.LocalScale();
}

void Write(SceneObject& object, Property property, Vec3 value) {
    if (property == Property::Position) object.SetPosition(value);
    else object.SetLocalScale(value);
}

// `value` on the named axes, `current` on the others.
Vec3 OnAxes(Vec3 current, Vec3 value, std::uint8_t axes) {
    return {axes & kAxisX ? value.x : current.x, axes & kAxisY ? value.y : current.y,
            axes & kAxisZ ? value.z : current.z};
}

// `value` on the named axes, zero on the others.
Vec3 Masked(Vec3 value, std::uint8_t axes) { return OnAxes({}, value, axes); }

// Linear progress in [0, 1] within the current pass of a tween `elapsed` seconds old.
float Progress(double elapsed, float duration, LoopMode loop) {
    double passes = std::max(0.0, elapsed) / duration;
    switch (loop) {
        case LoopMode::None:
            return static_cast<float>(std::min(passes, 1.0));
        case LoopMode::Loop:
            return static_cast<float>(passes - std::floor(passes));
        case LoopMode::PingPong: {
            double phase = std::fmod(passes, 2.0);
            return static_cast<float>(phase <= 1 ? phase : 2 - phase);
        }
    }
    return 1;
}

}  // namespace

// --- The tweener ---

struct Tweener::ActiveTween {
    // The request as the conflict rule compares it: every value that a caller chose.
    struct Key {
        Vec3 value;  // move and scale: the end value; the others: the amount
        std::uint8_t axes;
        float duration;
        float speed;
        Ease ease;
        LoopMode loop;
        friend bool operator==(const Key&, const Key&) = default;
    };

    ObjectRef target;
    TweenKind kind;
    Key key;
    double startClock;
    float duration;  // seconds of one pass
    // Move and scale: the start and end values; add-rotation: `to` holds the added Euler degrees;
    // shakes: `to` holds the amount.
    Vec3 from, to;
    Quat startRotation;  // add-rotation
    // Shakes offset a base value; when the property no longer holds what the shake last wrote,
    // something else has set it, and that becomes the base.
    Vec3 base, written;
    Quat baseRotation, writtenRotation;
    bool done = false;
};

Tweener::Tweener(Random& random) : random_(random) {}
Tweener::~Tweener() = default;

Tweener::ActiveTween* Tweener::Find(const SceneObject& object, TweenKind kind) {
    for (auto& t : tweens_)
        if (t.kind == kind && t.target.GetOrNull() == &object) return &t;
    return nullptr;
}

// The value a property rests at: where a running move or scale takes it, and without the passing
// offset of a shake. A from-request returns the property here, so an interrupted pop-in still ends
// at the object's own size.
Vec3 Tweener::RestValue(const SceneObject& object, TweenKind kind) const {
    Property property = PropertyOf(kind);
    Vec3 value = Read(object, property);
    for (const auto& t : tweens_)
        if (t.target.GetOrNull() == &object && IsShake(t.kind) && PropertyOf(t.kind) == property && value == t.written)
            value = t.base;
    for (const auto& t : tweens_)
        if (t.target.GetOrNull() == &object && t.kind == kind && !IsShake(kind)) value = OnAxes(value, t.to, t.key.axes);
    return value;
}

void Tweener::Start(const TweenSpec& description) {
    SceneObject* object = description.target.GetOrNull();
    if (!object) return;
    Property property = PropertyOf(description.kind);
    bool absolute = description.kind == TweenKind::Move || description.kind == TweenKind::Scale;
    bool from = absolute && description.mode == TweenSpec::Mode::From;

    // The comparison comes before anything is applied, so a dropped request changes nothing. A
    // from-request compares as the to-request back to the property's rest value.
    Vec3 current = property == Property::Rotation ? Vec3{} : Read(*object, property);
    Vec3 end = from ? OnAxes(current, RestValue(*object, description.kind), description.axes) : OnAxes(current, description.amount, description.axes);
    ActiveTween tween{};
    tween.key = {Masked(absolute ? end : description.amount, description.axes), description.axes, description.duration, description.speed, description.ease, description.loop};
    if (ActiveTween* running = Find(*object, description.kind)) {
        if (running->key == tween.key) return;
        running->done = true;
    }
    // Shakes and turns start from the rest of a running shake of their property (the one being
    // replaced included), so that none of its passing offset stays behind.
    if (property == Property::Rotation) {
        tween.startRotation = object->Rotation();
        if (const ActiveTween* old = Find(*object, TweenKind::ShakeRotation); old && old->writtenRotation == tween.startRotation)
            tween.startRotation = old->baseRotation;
    } else if (!absolute) {
        current = RestValue(*object, description.kind);
    }
    std::erase_if(tweens_, [](const ActiveTween& t) { return t.done; });

    tween.target = description.target;
    tween.kind = description.kind;
    tween.startClock = object->GetEngine().Clock();
    float distance = 0;
    if (absolute) {
        if (from) Write(*object, property, OnAxes(current, description.amount, description.axes));
        tween.from = from ? description.amount : current;
        tween.to = end;
        distance = Length(Masked(tween.to - tween.from, description.axes));
    } else {
        tween.to = Masked(description.amount, description.axes);
        distance = Length(tween.to);
        if (property == Property::Rotation) {
            tween.baseRotation = tween.startRotation;
            tween.writtenRotation = object->Rotation();
        } else {
            tween.base = current;
            tween.written = Read(*object, property);
        }
    }
    tween.duration = description.speed > 0 ? distance / description.speed : description.duration;
    tweens_.push_back(std::move(tween));
}

void Tweener::Apply(ActiveTween& t, double clock) {
    SceneObject* object = t.target.GetOrNull();
    if (!object) {
        t.done = true;
        return;
    }
    // A tween without length, looping or not, ends at once.
    bool ends = !(t.duration > 0) ||
                (t.key.loop == LoopMode::None && clock - t.startClock >= t.duration - kClockTolerance);
    float p = ends ? 1 : Progress(clock - t.startClock, t.duration, t.key.loop);
    t.done = ends;
    Property property = PropertyOf(t.kind);

    if (!IsShake(t.kind)) {
        float eased = Evaluate(t.key.ease, p);
        if (property == Property::Rotation) {
            object->SetRotation(t.startRotation * FromEuler(t.to * eased));
        } else {
            Vec3 value = ends ? t.to : Lerp(t.from, t.to, eased);
            // Reading a world position costs a walk up the tree: only when some axes keep their value.
            if (t.key.axes != kAllAxes) value = OnAxes(Read(*object, property), value, t.key.axes);
            Write(*object, property, value);
        }
        return;
    }

    // A shake draws its offset within plus or minus the amount times (1 - progress), whatever the ease.
    float shrink = 1 - p;
    auto offset = [&](float amount) {
        float bound = std::fabs(amount) * shrink;
        return bound > 0 ? random_.Range(-bound, bound) : 0.0f;
    };
    Vec3 shake = ends ? Vec3{} : Vec3{offset(t.to.x), offset(t.to.y), offset(t.to.z)};
    if (property == Property::Rotation) {
        Quat now = object->Rotation();
        if (now != t.writtenRotation) t.baseRotation = now;
        object->SetRotation(ends ? t.baseRotation : t.baseRotation * FromEuler(shake));
        t.writtenRotation = object->Rotation();
    } else {
        Vec3 now = Read(*object, property);
        if (now != t.written) t.base = now;
        Write(*object, property, t.base + shake);
        t.written = Read(*object, property);
    }
}

void Tweener::Advance(double clock) {
    // Shakes go last, so that they offset what a move or scale of the same frame has set.
    for (auto& t : tweens_)
        if (!IsShake(t.kind)) Apply(t, clock);
    for (auto& t : tweens_)
        if (IsShake(t.kind)) Apply(t, clock);
    std::erase_if(tweens_, [](const ActiveTween& t) { return t.done; });
}

void Tweener::Stop(const SceneObject& object) {
    std::erase_if(tweens_, [&](const ActiveTween& t) { return t.target.GetOrNull() == &object; });
}

void Tweener::ForgetDestroyed() {
    std::erase_if(tweens_, [](const ActiveTween& t) { return !t.target.Alive(); });
}

bool Tweener::IsRunning(const SceneObject& object, TweenKind kind) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const ActiveTween& t) { return t.kind == kind && t.target.GetOrNull() == &object; });
}

size_t Tweener::Running() const { return tweens_.size(); }

// --- Requests ---

TweenRequest::TweenRequest(Tweener& tweener, SceneObject& target) : tweener_(tweener) { spec_.target = target.Ref(); }

namespace {
TweenRequest& Describe(TweenRequest& request, TweenSpec& description, TweenKind kind, TweenSpec::Mode mode, Vec3 amount) {
    description.kind = kind;
    description.mode = mode;
    description.amount = amount;
    return request;
}
}  // namespace

TweenRequest& TweenRequest::MoveTo(Vec3 p) { return Describe(*this, spec_, TweenKind::Move, TweenSpec::Mode::To, p); }
TweenRequest& TweenRequest::MoveFrom(Vec3 p) { return Describe(*this, spec_, TweenKind::Move, TweenSpec::Mode::From, p); }
TweenRequest& TweenRequest::ScaleTo(Vec3 s) { return Describe(*this, spec_, TweenKind::Scale, TweenSpec::Mode::To, s); }
TweenRequest& TweenRequest::ScaleFrom(Vec3 s) { return Describe(*this, spec_, TweenKind::Scale, TweenSpec::Mode::From, s); }
TweenRequest& TweenRequest::RotateBy(Vec3 d) { return Describe(*this, spec_, TweenKind::AddRotation, TweenSpec::Mode::Add, d); }
TweenRequest& TweenRequest::ShakePosition(Vec3 a) { return Describe(*this, spec_, TweenKind::ShakePosition, TweenSpec::Mode::Shake, a); }
TweenRequest& TweenRequest::ShakeScale(Vec3 a) { return Describe(*this, spec_, TweenKind::ShakeScale, TweenSpec::Mode::Shake, a); }
TweenRequest& TweenRequest::ShakeRotation(Vec3 a) { return Describe(*this, spec_, TweenKind::ShakeRotation, TweenSpec::Mode::Shake, a); }

TweenRequest& TweenRequest::OnlyAxes(std::uint8_t axes) {
    spec_.axes = axes;
    return *this;
}
TweenRequest& TweenRequest::Over(float seconds) {
    spec_.duration = seconds;
    spec_.speed = 0;
    return *this;
}
TweenRequest& TweenRequest::AtSpeed(float unitsPerSecond) {
    spec_.speed = unitsPerSecond;
    return *this;
}
TweenRequest& TweenRequest::WithEase(Ease ease) {
    spec_.ease = ease;
    return *this;
}
TweenRequest& TweenRequest::Looping(LoopMode loop) {
    spec_.loop = loop;
    return *this;
}
void TweenRequest::Start() { tweener_.Start(spec_); }

}  // namespace sprout
