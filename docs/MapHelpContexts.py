#!/usr/bin/env python3
"""Gives a help file made by Halibut the numeric help contexts the program asks for.

The program calls WinHelp with HELP_CONTEXT and a number: a command's id above
IDH_COMMAND_BASE (F1 in help mode on a menu item or tool-bar button) or a window's resource id
above IDH_WINDOW_BASE (F1 on the main window). Halibut names its topics only by context strings
(\\cfg{winhelp-topic}) and leaves the help file's number map, the internal file |CTXOMAP, empty.
This script fills it: a topic named after a resource id (id_file_new, idr_mainframe) gets that
id's context number, and every other command or dialog id gets the fallback topic, so that no context
the program can ask for is missing from the file. A topic that serves further windows names
their ids after its own, one \\cfg{help-context}{idd_origin} each (Halibut ignores the key).

  MapHelpContexts.py HELPFILE FALLBACK_TOPIC SOURCE.but... -- HEADER_OR_FOLDER...
"""
import os
import re
import struct
import sys

FILE_MAGIC = 0x00035F3F
BTREE_MAGIC = 0x293B
FILE_HEADER = struct.Struct('<IIB')  # reserved space, used space, flags
SYSTEM_HEADER_SIZE = 12  # magic, version, date, flags
SYSTEM_TITLE, SYSTEM_WINDOW = 1, 6
WINDOW_TYPE, WINDOW_NAME, WINDOW_CAPTION = 0x1, 0x2, 0x4


class HelpFile:
    def __init__(self, data):
        self.data = bytearray(data)
        magic, self.directory, _, size = struct.unpack_from('<IiiI', self.data, 0)
        if magic != FILE_MAGIC or size != len(self.data):
            raise ValueError('not a help file')
        self.files = dict(self._leaves(self.directory + FILE_HEADER.size, self._directory_entry))

    def _directory_entry(self, at):
        end = self.data.index(0, at)
        name = self.data[at:end].decode('latin-1')
        return (name, (struct.unpack_from('<i', self.data, end + 1)[0], end + 1)), end + 5

    def _leaves(self, tree, parse):
        magic, _, page_size = struct.unpack_from('<HHH', self.data, tree)
        if magic != BTREE_MAGIC:
            raise ValueError('damaged B-tree')
        root, _, _, levels, _ = struct.unpack_from('<hhhhi', self.data, tree + 26)
        pages = tree + 38
        page = root
        for _ in range(levels - 1):  # an index page's first child comes before its entries
            page = struct.unpack_from('<h', self.data, pages + page * page_size + 4)[0]
        while page != -1:
            at = pages + page * page_size
            _, count, _, page = struct.unpack_from('<HHhh', self.data, at)
            at += 8
            for _ in range(count):
                entry, at = parse(at)
                yield entry

    def topic_offsets(self):
        """Context-string hash to topic offset."""
        offset, _ = self.files['|CONTEXT']
        entries = self._leaves(offset + FILE_HEADER.size,
                               lambda at: (struct.unpack_from('<iI', self.data, at), at + 8))
        return dict(entries)

    def file_body(self, name):
        offset, _ = self.files[name]
        _, used, _ = FILE_HEADER.unpack_from(self.data, offset)
        return bytes(self.data[offset + FILE_HEADER.size:offset + FILE_HEADER.size + used])

    def replace_file(self, name, body):
        """Appends a new copy of an internal file and points the directory at it."""
        _, field = self.files[name]
        at = len(self.data)
        self.data += FILE_HEADER.pack(FILE_HEADER.size + len(body), len(body), 4) + body
        struct.pack_into('<i', self.data, field, at)
        struct.pack_into('<I', self.data, 12, len(self.data))
        self.files[name] = (at, field)


def system_records(system):
    at = SYSTEM_HEADER_SIZE
    while at + 4 <= len(system):
        kind, size = struct.unpack_from('<HH', system, at)
        yield kind, system[at + 4:at + 4 + size]
        at += 4 + size


def with_main_window(system):
    """The |SYSTEM file with a main window captioned with the help file's title.

    Halibut defines no windows, and a help viewer started by a program's WinHelp call then
    captions its window with its own name instead of the title."""
    records = dict(system_records(system))
    if SYSTEM_WINDOW in records:
        return system
    title = records.get(SYSTEM_TITLE, b'').split(b'\0')[0][:50]
    window = struct.pack('<H10s9s51s5h2I', WINDOW_TYPE | WINDOW_NAME | WINDOW_CAPTION,
                         b'primary', b'main', title, 0, 0, 0, 0, 0, 0, 0)
    return system + struct.pack('<HH', SYSTEM_WINDOW, len(window)) + window


def context_hash(name):
    """The help compiler's hash of a context string (letters of either case, digits and '_')."""
    value = 0
    for char in name.lower():
        if 'a' <= char <= 'z':
            code = ord(char) - ord('a') + 17
        elif '1' <= char <= '9':
            code = ord(char) - ord('0')
        elif char == '0':
            code = 10
        elif char == '_':
            code = 13
        else:
            raise ValueError('topic name %r: use letters, digits and _ only' % name)
        value = (value * 43 + code) & 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def resource_ids(paths):
    ids = {}
    define = re.compile(r'^\s*#define\s+(ID[A-Z]?_\w+|IDH_\w+)\s+(0x[0-9A-Fa-f]+|\d+)\s*$')
    for path in paths:
        headers = [path]
        if os.path.isdir(path):
            headers = [os.path.join(folder, f) for folder, _, files in os.walk(path)
                       for f in files if f.endswith('.h')]
        for header in headers:
            with open(header, encoding='latin-1') as text:
                for line in text:
                    match = define.match(line)
                    if match:
                        ids[match.group(1)] = int(match.group(2), 0)
    return ids


def help_topics(sources):
    """Context names to the topic each opens: every topic's own, and the names it serves too."""
    topics = {}
    mark = re.compile(r'\\cfg\{(winhelp-topic|help-context)\}\{([^}]+)\}')
    for source in sources:
        topic = None
        with open(source, encoding='latin-1') as text:
            for kind, name in mark.findall(text.read()):
                if kind == 'winhelp-topic':
                    topic = name
                elif topic is None:
                    sys.exit('%s: help-context %s comes before any topic' % (source, name))
                topics[name] = topic if kind == 'help-context' else name
    return topics


def context_map(topics, ids, fallback):
    """Context number to topic name."""
    command_base, window_base = ids['IDH_COMMAND_BASE'], ids['IDH_WINDOW_BASE']
    contexts = {}
    for name, value in ids.items():
        if name.startswith('ID_'):
            contexts[command_base + value] = fallback
        elif name.startswith('IDD_'):  # F1 in a dialog
            contexts[window_base + value] = fallback
    for name, topic in topics.items():
        value = ids.get(name.upper())
        if value is None:
            if name != topic:
                sys.exit('help-context %s: no such resource id' % name)
            continue
        base = command_base if name.upper().startswith('ID_') else window_base
        contexts[base + value] = topic
    return contexts


def main(argv):
    if '--' not in argv or len(argv) < 5:
        sys.exit(__doc__)
    split = argv.index('--')
    help_path, fallback, sources, headers = argv[1], argv[2], argv[3:split], argv[split + 1:]
    with open(help_path, 'rb') as f:
        help_file = HelpFile(f.read())
    offsets = help_file.topic_offsets()
    topics = help_topics(sources)
    if fallback not in topics:
        sys.exit('%s: the fallback topic %s is not in the sources' % (help_path, fallback))
    entries = []
    for number, topic in sorted(context_map(topics, resource_ids(headers), fallback).items()):
        offset = offsets.get(context_hash(topic))
        if offset is None:
            sys.exit('%s: topic %s is not in the help file' % (help_path, topic))
        entries.append(struct.pack('<II', number, offset))
    help_file.replace_file('|CTXOMAP', struct.pack('<H', len(entries)) + b''.join(entries))
    help_file.replace_file('|SYSTEM', with_main_window(help_file.file_body('|SYSTEM')))
    with open(help_path, 'wb') as f:
        f.write(help_file.data)


if __name__ == '__main__':
    main(sys.argv)
