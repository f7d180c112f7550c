#pragma once
// Identity of a handler bound to (object, member function): removing a
// handler or cancelling a timer names the same pair that added it.

#include <array>
#include <cstring>
#include <type_traits>

namespace engine {

struct MethodKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};

    template <class T, class M> static MethodKey Of(const T* object, M member) {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= 16, "member function pointer larger than expected");
        MethodKey key;
        key.object = object;
        std::memcpy(key.method.data(), &member, sizeof(M));
        return key;
    }
    // A key for a free handler (a lambda): unique by the token's address.
    static MethodKey Token(const void* token) {
        MethodKey key;
        key.object = token;
        return key;
    }

    bool operator==(const MethodKey&) const = default;
};

} // namespace engine
