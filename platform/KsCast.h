#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

// dynamic_cast with a memory of its answers. The library's cast compares type names with strcmp
// at each step of the hierarchy, and a design run casts the same few record classes millions of
// times. Where the object's dynamic type and its place inside the complete object are the same,
// dynamic_cast gives the same offset (or null), so the first answer is kept per target type and
// reused: the result is always that of dynamic_cast.
template <class TargetPointer, class From>
TargetPointer KsCast(From* object)
{
    static_assert(std::is_pointer_v<TargetPointer>, "KsCast casts pointers");
    static_assert(std::is_polymorphic_v<From>, "KsCast needs a polymorphic source");
    using Target = std::remove_pointer_t<TargetPointer>;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    if (!object)
        return nullptr;
    const std::type_info* type = &typeid(*object);
    Byte* whole = static_cast<Byte*>(dynamic_cast<std::conditional_t<std::is_const_v<From>, const void*, void*>>(object));
    const std::ptrdiff_t place = reinterpret_cast<Byte*>(object) - whole;

    struct Answer {
        const std::type_info* type = nullptr;
        std::ptrdiff_t place = 0;
        std::ptrdiff_t offset = 0;
        bool found = false;
    };
    constexpr std::size_t size = 8;
    thread_local Answer answers[size];
    thread_local std::size_t next = 0;
    // The answer used last is asked first: a walk along a list casts one kind after another.
    thread_local std::size_t last = 0;
    if (answers[last].type == type && answers[last].place == place)
        return answers[last].found ? reinterpret_cast<TargetPointer>(whole + answers[last].offset) : nullptr;
    for (std::size_t i = 0; i < size; ++i) {
        const Answer& a = answers[i];
        if (a.type == type && a.place == place) {
            last = i;
            return a.found ? reinterpret_cast<TargetPointer>(whole + a.offset) : nullptr;
        }
    }
    TargetPointer cast = dynamic_cast<TargetPointer>(object);
    last = next % size;
    Answer& a = answers[next++ % size];
    a = {type, place, cast ? reinterpret_cast<Byte*>(const_cast<std::remove_const_t<Target>*>(cast)) - whole : 0,
         cast != nullptr};
    return cast;
}
