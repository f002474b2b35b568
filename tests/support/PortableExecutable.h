#pragma once
// What the header of a built deliverable says about it.
#include <cstdint>
#include <string>

struct PortableExecutableInfo {
  bool valid = false;
  uint16_t machine = 0;          // IMAGE_FILE_MACHINE_*
  uint16_t characteristics = 0;  // IMAGE_FILE_*
  uint16_t optionalMagic = 0;    // 0x10B for PE32
  uint16_t subsystem = 0;        // IMAGE_SUBSYSTEM_*
};

PortableExecutableInfo ReadPortableExecutableInfo(const std::string& path);
