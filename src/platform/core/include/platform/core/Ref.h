// Weak references to scene objects and components.
// A Ref reads as none once its target is destroyed; it never dangles. While a
// template is being copied, copying a Ref that points inside the template
// redirects it to the copy's own object or component.
#pragma once

#include <memory>
#include <unordered_map>

namespace platform {

class Anchored;

// The shared cell every Ref of one target points to; cleared when the target dies.
struct Anchor {
    Anchored* target = nullptr;
};

// Redirection table active while a hierarchy is being copied.
class CloneContext {
public:
    using Map = std::unordered_map<const Anchor*, std::shared_ptr<Anchor>>;

    explicit CloneContext(Map& map);
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // The anchor a copied reference should use: the copy's own when the
    // original points inside the copied hierarchy, else the original.
    static std::shared_ptr<Anchor> redirect(const std::shared_ptr<Anchor>& original);
    static bool active();

private:
    Map* previous_;
};

// Base of everything a Ref can point to.
class Anchored {
public:
    Anchored() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    // A copy is a new target; during a template copy it takes the anchor
    // prepared for it so that references to the original follow it.
    Anchored(const Anchored& other);
    Anchored& operator=(const Anchored&) { return *this; }
    virtual ~Anchored() { release(); }

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }
    // Makes every Ref to this target read as none (done at destruction time).
    void release() { anchor_->target = nullptr; }

private:
    std::shared_ptr<Anchor> anchor_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor_(target ? target->anchor() : nullptr) {}
    Ref(T& target) : anchor_(target.anchor()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) : anchor_(CloneContext::redirect(other.anchor_)) {}
    Ref(Ref&& other) noexcept : anchor_(std::move(other.anchor_)) {}
    Ref& operator=(const Ref& other) {
        anchor_ = CloneContext::redirect(other.anchor_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        anchor_ = std::move(other.anchor_);
        return *this;
    }
    Ref& operator=(T* target) {
        anchor_ = target ? target->anchor() : nullptr;
        return *this;
    }

    T* get() const {
        return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { anchor_.reset(); }

private:
    std::shared_ptr<Anchor> anchor_;
};

} // namespace platform
