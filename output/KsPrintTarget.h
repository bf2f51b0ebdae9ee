#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// What a printer file is written to and read back from: a disk file or a block of memory. Errors
// come as KsFileException (disk) or KsMemoryException (memory).
class CKsPrintTarget {
public:
    virtual ~CKsPrintTarget() = default;
    virtual void Write(const void* data, std::size_t count) = 0;
    // Returns the bytes read, fewer at the end.
    virtual std::size_t Read(void* data, std::size_t count) = 0;
    virtual void Seek(std::uint64_t position) = 0;
    virtual std::uint64_t Position() const = 0;
    virtual std::uint64_t Size() const = 0;
};

// A memory file whose block grows by a fixed step.
class CKsMemFile : public CKsPrintTarget {
public:
    explicit CKsMemFile(std::size_t growBy = 1024) : m_growBy(growBy ? growBy : 1024) {}
    void Write(const void* data, std::size_t count) override;
    std::size_t Read(void* data, std::size_t count) override;
    void Seek(std::uint64_t position) override;
    std::uint64_t Position() const override { return m_position; }
    std::uint64_t Size() const override { return m_size; }

    std::size_t GrowBy() const { return m_growBy; }
    std::size_t Capacity() const { return m_block.size(); }
    // The bytes written.
    std::vector<std::uint8_t> Bytes() const;

private:
    std::vector<std::uint8_t> m_block;
    std::size_t m_size = 0;
    std::size_t m_position = 0;
    std::size_t m_growBy;
};

// The large memory target of the intermediate-file modes: a memory file with its own grow size.
class CKsLargeMemFile : public CKsMemFile {
public:
    explicit CKsLargeMemFile(std::size_t growBy) : CKsMemFile(growBy) {}
};

// A disk file, created for reading and writing (replacing an existing file) or opened for
// reading.
class CKsDiskFile : public CKsPrintTarget {
public:
    ~CKsDiskFile() override;
    bool Create(const std::string& path);
    bool OpenForReading(const std::string& path);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Path() const { return m_path; }

    void Write(const void* data, std::size_t count) override;
    std::size_t Read(void* data, std::size_t count) override;
    void Seek(std::uint64_t position) override;
    std::uint64_t Position() const override;
    std::uint64_t Size() const override;

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
};
