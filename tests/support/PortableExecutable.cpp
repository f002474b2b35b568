/*
 * Reads the first 4096 bytes of a file, follows the DOS header to the NT headers and copies four
 * fields from them. A missing, short or unrecognised file comes back with valid still false.
 */
#include "tests/support/PortableExecutable.h"

#include <windows.h>

#include <fstream>
#include <vector>

PortableExecutableInfo ReadPortableExecutableInfo(const std::string& path) {
  PortableExecutableInfo info;
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes(4096);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const size_t size = static_cast<size_t>(file.gcount());
  if (size < sizeof(IMAGE_DOS_HEADER)) return info;
  IMAGE_DOS_HEADER dos;
  memcpy(&dos, bytes.data(), sizeof dos);
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0) return info;
  const size_t at = static_cast<size_t>(dos.e_lfanew);
  // The NT headers must lie wholly within the bytes read: with a full buffer, e_lfanew can be at
  // most 4096 - 248 = 3848.
  if (at + sizeof(IMAGE_NT_HEADERS32) > size) return info;
  IMAGE_NT_HEADERS32 nt;
  memcpy(&nt, bytes.data() + at, sizeof nt);
  if (nt.Signature != IMAGE_NT_SIGNATURE) return info;
  info.valid = true;
  info.machine = nt.FileHeader.Machine;
  info.characteristics = nt.FileHeader.Characteristics;
  info.optionalMagic = nt.OptionalHeader.Magic;
  info.subsystem = nt.OptionalHeader.Subsystem;
  return info;
}
