#pragma once

#include <string>
#include <vector>

class KsArchive;
class KsObject;

// One class that can be named, created by name and serialised with a schema number.
struct KsRuntimeClass {
    const char* className;
    int schema;                      // schema number written with the class tag
    bool versionable;                // a reader accepts other schema numbers of the class
    KsObject* (*createObject)();     // null for classes that cannot be created by name
    const KsRuntimeClass* baseClass;

    KsObject* CreateObject() const { return createObject ? createObject() : nullptr; }
    bool IsDerivedFrom(const KsRuntimeClass* base) const;

    // The registered class of that name, or null: a program's own class of that name while that
    // program runs, else the shared one.
    static const KsRuntimeClass* FromName(const std::string& name);
    // The program (module id) whose own classes FromName answers first; 0 none.
    static void SetRunningProgram(int program);
    static int GetRunningProgram();
    static std::vector<const KsRuntimeClass*> AllClasses();
};

// Enters a class into the process-wide registry; one static instance per class.
struct KsClassRegistration {
    explicit KsClassRegistration(const KsRuntimeClass* cls);
    // A program's own class under a shared name: it never replaces the shared class, and FromName
    // answers it only while that program runs.
    KsClassRegistration(const KsRuntimeClass* cls, int program);
};

// Base of every object with a run-time class.
class KsObject {
public:
    virtual ~KsObject() = default;
    static const KsRuntimeClass classKsObject;
    virtual const KsRuntimeClass* GetRuntimeClass() const { return &classKsObject; }
    bool IsKindOf(const KsRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
    // Writes or reads the object's contents. Base: nothing.
    virtual void Serialize(KsArchive&) {}
    // Cuts every link to other objects, its own and those of what it owns, while they all still
    // exist, and deletes nothing: an archive that drops what it read severs all of it first, so
    // that each object then goes alone whatever it referred to. Base: no links.
    virtual void Sever() {}
};

#define KS_RUNTIME_CLASS(Class) (&Class::class##Class)

#define KS_DECLARE_DYNAMIC(Class)                                            \
public:                                                                      \
    static const KsRuntimeClass class##Class;                                \
    const KsRuntimeClass* GetRuntimeClass() const override;

#define KS_DECLARE_SERIAL(Class)                                             \
    KS_DECLARE_DYNAMIC(Class)                                                \
    static KsObject* CreateObject();

#define KS_IMPLEMENT_RUNTIME(Class, Base, schema, versionable, create)       \
    const KsRuntimeClass Class::class##Class{#Class, schema, versionable, create, \
                                             KS_RUNTIME_CLASS(Base)};        \
    const KsRuntimeClass* Class::GetRuntimeClass() const { return &class##Class; } \
    static const KsClassRegistration ksRegister##Class(&Class::class##Class);

// A program's own class, created by name under the shared name while that program runs.
#define KS_IMPLEMENT_SERIAL_FOR_PROGRAM(Class, Base, schema, program)                 \
    KsObject* Class::CreateObject() { return new Class; }                            \
    const KsRuntimeClass Class::class##Class{#Class, schema, true, &Class::CreateObject, \
                                             KS_RUNTIME_CLASS(Base)};                \
    const KsRuntimeClass* Class::GetRuntimeClass() const { return &class##Class; }   \
    static const KsClassRegistration ksRegister##Class(&Class::class##Class, program);

// A class that has a run-time class but cannot be created by name.
#define KS_IMPLEMENT_DYNAMIC(Class, Base) KS_IMPLEMENT_RUNTIME(Class, Base, 0xFFFF, false, nullptr)

// A class created by name with a versionable schema (the readers accept older forms).
#define KS_IMPLEMENT_SERIAL(Class, Base, schema)                             \
    KsObject* Class::CreateObject() { return new Class; }                    \
    KS_IMPLEMENT_RUNTIME(Class, Base, schema, true, &Class::CreateObject)
