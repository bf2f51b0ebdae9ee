/*
 * Stores and returns the bytes of a printer file, either in a block of memory or through a C stdio
 * stream, behind one interface with a single position that reading and writing share. Both kinds
 * report trouble by throwing, except that opening a disk file answers with a bool. On a disk file
 * a Seek is needed between writing and reading, as stdio demands of a stream open for both.
 */
#include "KsPrintTarget.h"

#include "KsExceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

void CKsMemFile::Write(const void* data, std::size_t count)
{
    if (count == 0)
        return;
    // Checked by subtraction, since m_position + count could itself wrap round and pass for a
    // small end.
    if (count > std::numeric_limits<std::size_t>::max() - m_position)
        throw KsMemoryException();
    const std::size_t end = m_position + count;
    // With a step of 1024, a block of 1024 bytes and an end of 2500, the shortfall of 1476 is
    // rounded up to 2 steps and the block becomes 3072. m_size still tells how much of it was
    // written.
    if (end > m_block.size()) {
        // Grows in whole steps, as the block of the class library did.
        const std::size_t steps = (end - m_block.size() + m_growBy - 1) / m_growBy;
        try {
            m_block.resize(m_block.size() + steps * m_growBy);
        } catch (const std::bad_alloc&) {
            throw KsMemoryException();
        }
    }
    std::memcpy(m_block.data() + m_position, data, count);
    m_position = end;
    m_size = std::max(m_size, end);
}

std::size_t CKsMemFile::Read(void* data, std::size_t count)
{
    const std::size_t n = m_position >= m_size ? 0 : std::min(count, m_size - m_position);
    if (n)
        std::memcpy(data, m_block.data() + m_position, n);
    m_position += n;
    return n;
}

void CKsMemFile::Seek(std::uint64_t position)
{
    // The end itself is allowed, for appending; a position past it would let a later write leave a
    // gap.
    if (position > m_size)
        throw KsFileException(KsFileException::badSeek);
    m_position = static_cast<std::size_t>(position);
}

std::vector<std::uint8_t> CKsMemFile::Bytes() const
{
    return std::vector<std::uint8_t>(m_block.begin(), m_block.begin() + static_cast<std::ptrdiff_t>(m_size));
}

CKsDiskFile::~CKsDiskFile()
{
    Close();
}

bool CKsDiskFile::Create(const std::string& path)
{
    Close();
    m_file = std::fopen(path.c_str(), "w+b");
    if (m_file)
        m_path = path;
    return m_file != nullptr;
}

bool CKsDiskFile::OpenForReading(const std::string& path)
{
    Close();
    m_file = std::fopen(path.c_str(), "rb");
    if (m_file)
        m_path = path;
    return m_file != nullptr;
}

void CKsDiskFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

void CKsDiskFile::Write(const void* data, std::size_t count)
{
    if (!m_file)
        throw KsFileException(KsFileException::generic, m_path);
    if (count && std::fwrite(data, 1, count, m_file) != count)
        throw KsFileException(KsFileException::FromErrno(errno), m_path);
}

std::size_t CKsDiskFile::Read(void* data, std::size_t count)
{
    if (!m_file)
        throw KsFileException(KsFileException::generic, m_path);
    std::size_t n = count ? std::fread(data, 1, count, m_file) : 0;
    // A short count alone means the end of the file, which is no error.
    if (n < count && std::ferror(m_file))
        throw KsFileException(KsFileException::hardIO, m_path);
    return n;
}

void CKsDiskFile::Seek(std::uint64_t position)
{
    if (!m_file || std::fseek(m_file, static_cast<long>(position), SEEK_SET) != 0)
        throw KsFileException(KsFileException::badSeek, m_path);
}

std::uint64_t CKsDiskFile::Position() const
{
    if (!m_file)
        return 0;
    long p = std::ftell(m_file);
    return p < 0 ? 0 : static_cast<std::uint64_t>(p);
}

std::uint64_t CKsDiskFile::Size() const
{
    if (!m_file)
        return 0;
    // The size is found by moving to the end, so the old position is put back for the next read or
    // write.
    long here = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    long end = std::ftell(m_file);
    std::fseek(m_file, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}
