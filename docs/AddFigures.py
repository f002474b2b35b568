#!/usr/bin/env python3
"""Puts the screenshots into the HTML manual that Halibut wrote.

Halibut has no pictures, so the source marks each with a paragraph that starts
"\\e{Figure (NAME):}". Here that mark becomes the picture NAME.png, taken from the first folder
that has it (the GUI tests' latest screenshots first, then the committed ones), trimmed to
the windows and reduced in size and colours. A figure without a picture in any folder fails
the build: the manual would otherwise go out with a hole where it names a figure.

  AddFigures.py MANUAL_FOLDER PICTURE_FOLDER...
  AddFigures.py --keep SOURCE.but FOLDER TARGET_FOLDER
      writes each figure that SOURCE.but names, from FOLDER (a test run's screenshots), as the
      reduced copy into TARGET_FOLDER (docs/pictures), for builds without a test run
"""
import glob
import os
import re
import subprocess
import sys

MARK = re.compile(r'<p>\s*<em>Figure \(([a-z0-9-]+)\):</em>\s*(.*?)</p>', re.S)


def find_picture(name, folders):
    for folder in folders:
        for extension in ('png', 'bmp'):
            path = os.path.join(folder, '%s.%s' % (name, extension))
            if os.path.isfile(path):
                return path
    return None


def make_picture(source, target):
    # The screenshots show the whole desktop: keep the windows, halve them, 64 colours.
    subprocess.run(['convert', source, '-trim', '+repage', '-resize', '640x640>', '-colors', '64',
                    '-strip', 'PNG8:' + target], check=True)


def keep(source, folder, target):
    with open(source, encoding='utf-8') as f:
        names = sorted(set(re.findall(r'\\e\{Figure \(([a-z0-9-]+)\):', f.read())))
    missing = [name for name in names if not find_picture(name, [folder])]
    if missing:
        sys.exit('%s: no screenshot for the figures %s' % (folder, ', '.join(missing)))
    for name in names:
        make_picture(find_picture(name, [folder]), os.path.join(target, name + '.png'))


def main(argv):
    if len(argv) == 5 and argv[1] == '--keep':
        keep(*argv[2:])
        return
    if len(argv) < 2:
        sys.exit(__doc__)
    manual, folders = argv[1], argv[2:]
    made = {}
    missing = set()

    def figure(match):
        name, caption = match.group(1), match.group(2).strip()
        if name not in made:
            source = find_picture(name, folders)
            made[name] = bool(source)
            if source:
                make_picture(source, os.path.join(manual, name + '.png'))
        if not made[name]:
            missing.add(name)
            return ''
        return ('<p class="figure"><img src="%s.png" alt="%s"><br>\n<em>%s</em></p>'
                % (name, caption.replace('"', '&quot;'), caption))

    for page in glob.glob(os.path.join(manual, '*.html')):
        with open(page, encoding='utf-8') as f:
            text = f.read()
        changed = MARK.sub(figure, text)
        if '<em>Figure (' in changed:
            missing.add('a mark of %s that is not "Figure (name): caption"' % page)
        if changed != text:
            with open(page, 'w', encoding='utf-8') as f:
                f.write(changed)
    if missing:
        sys.exit('the manual names figures without a picture in %s: %s'
                 % (' or '.join(folders), ', '.join(sorted(missing))))


if __name__ == '__main__':
    main(sys.argv)
