// An owning reference to a COM interface: AddRef on copy, Release when it goes.
#pragma once

#include "com/automation/windows_api.h"

#include <unknwn.h>

#include <utility>

namespace com {

template <class T> class ComRef {
public:
    ComRef() = default;
    // Takes a new reference to p (AddRef).
    explicit ComRef(T* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    ComRef(const ComRef& other) : ComRef(other.p_) {}
    ComRef(ComRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComRef& operator=(ComRef other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~ComRef() { Reset(); }

    // Takes over a reference the caller already owns (an out parameter's result).
    static ComRef Adopt(T* p) {
        ComRef r;
        r.p_ = p;
        return r;
    }
    void Reset() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }
    // For out parameters: releases what is held and hands out the slot.
    T** Put() {
        Reset();
        return &p_;
    }
    // Hands the reference to the caller (for an out parameter it fills).
    T* Detach() { return std::exchange(p_, nullptr); }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    template <class U> ComRef<U> As(REFIID iid) const {
        ComRef<U> out;
        if (p_) p_->QueryInterface(iid, reinterpret_cast<void**>(out.Put()));
        return out;
    }

private:
    T* p_ = nullptr;
};

}  // namespace com
