"""tools/check_includes.py finds each kind of fault in a small tree, and none in a sound one."""
import pathlib
import tempfile
import unittest

from harness import check_includes

SOUND_TREE = {
    "platform/layer.h": "",
    "platform/backend.h": '#include "platform/keys/keys.h"\n',
    "platform/keys/keys.h": '#include "platform/layer.h"\n',
    "platform/keys/keys.cpp": '#include "platform/keys/keys.h"\n#include "platform/os/os.h"\n',
    "platform/os/os.h": "",
    "platform/text/text.h": '#include "platform/layer.h"\n',
    "platform/text/text.cpp": '#include "platform/text/text.h"\n#include "platform/keys/keys.h"\n',
    "platform/glut/CMakeLists.txt": "",
    "platform/web/CMakeLists.txt": "",
    "platform/glut/display.cpp": '#include "platform/backend.h"\n#include "platform/os/os.h"\n',
    "platform/glut/linux/x.cpp": '#include <X11/Xlib.h>\n#include "platform/keys/keys.h"\n',
    "game/state.h": '#include "platform/layer.h"\n',
    "app/main.cpp": '#include "game/state.h"\n#include "platform/keys/keys.h"\n',
}


def faults(changes):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for path, text in {**SOUND_TREE, **changes}.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        return check_includes.faults_in(root)


class CheckIncludesTest(unittest.TestCase):
    def test_a_sound_tree_has_no_fault(self):
        self.assertEqual(faults({}), [])

    def test_each_fault_is_named(self):
        cases = [
            # a header's source including a module that includes the header back
            ({"platform/keys/ring.h": '#include "platform/keys/keys.h"\n',
              "platform/keys/keys.cpp": '#include "platform/keys/ring.h"\n'},
             "platform/keys/keys -> platform/keys/ring -> platform/keys/keys: an include cycle"),
            # two rooms that include each other, though no two modules do
            ({"platform/keys/ring.cpp": '#include "platform/text/text.h"\n'},
             "platform/keys -> platform/text -> platform/keys: rooms that include each other"),
            ({"app/run/run.cpp": '#include "app/options/options.h"\n',
              "app/options/rules.cpp": '#include "app/run/files.h"\n'},
             "app/options -> app/run -> app/options: rooms that include each other"),
            ({"game/ship.cpp": '#include "platform/keys/keys.h"\n'},
             "game/ship.cpp: the game includes platform/keys/keys.h"),
            ({"platform/web/page.cpp": '#include "platform/keys/keys.h"\n'},
             "platform/web/page.cpp: a backend includes platform/keys/keys.h"),
            # a backend is known by its folder's CMakeLists.txt, not by its name
            ({"platform/sdl/CMakeLists.txt": "",
              "platform/sdl/window.cpp": '#include "platform/keys/keys.h"\n'},
             "platform/sdl/window.cpp: a backend includes platform/keys/keys.h"),
            # X11 code may name one listed header, but no other
            ({"platform/glut/linux/x.cpp": '#include <X11/Xlib.h>\n#include "platform/text/text.h"\n'},
             "platform/glut/linux/x.cpp: a backend includes platform/text/text.h"),
        ]
        for changes, fault in cases:
            with self.subTest(fault=fault):
                found = faults(changes)
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(fault), found)


if __name__ == "__main__":
    unittest.main()


class LayersTest(unittest.TestCase):
    def test_each_room_sits_one_layer_above_the_highest_room_it_includes(self):
        graph = {
            "platform/keys": {"platform/text", "platform/run_control"},
            "platform/text": {"platform/screen"},
            "platform/screen": {"platform/run_control"},
            "platform/run_control": set(),
            "platform/os": set(),
        }
        self.assertEqual(check_includes.layers(graph), [
            ["platform/os", "platform/run_control"],
            ["platform/screen"],
            ["platform/text"],
            ["platform/keys"],
        ])
