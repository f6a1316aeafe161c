#pragma once
// The one way the program reports that something could not be done: a Status is success or a
// German sentence saying why not, a Result<T> holds a value or that sentence. The reason is
// meant for the player's eyes, so it is never empty on failure.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace zw {

// What a failing function returns; converts to any Status or Result<T>.
struct Failure {
    std::string why;
};
inline Failure failure(std::string why) {
    assert(!why.empty());
    return Failure{std::move(why)};
}

class Status {
public:
    Status() = default;                                           // success
    Status(Failure f) : failed_(true), why_(std::move(f.why)) {}  // NOLINT: implicit by design

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // "" after success.
    const std::string& why() const { return why_; }

private:
    bool failed_ = false;
    std::string why_;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
    Result(Failure f) : why_(std::move(f.why)) {}  // NOLINT: implicit by design

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // "" when there is a value.
    const std::string& why() const { return why_; }

    T& value() & { return value_.value(); }
    const T& value() const& { return value_.value(); }
    T&& value() && { return std::move(value_).value(); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return *std::move(value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    template <class U>
    T value_or(U&& other) const& {
        return value_.value_or(std::forward<U>(other));
    }
    template <class U>
    T value_or(U&& other) && {
        return std::move(value_).value_or(std::forward<U>(other));
    }
    std::optional<T> toOptional() && { return std::move(value_); }

    // A failed result equals no value.
    template <class U>
    friend bool operator==(const Result& r, const U& v) {
        return r.ok() && *r.value_ == v;
    }

private:
    std::optional<T> value_;
    std::string why_;
};

}  // namespace zw
