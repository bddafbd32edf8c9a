#!/usr/bin/env python3
"""Tests of the bundle packer: python3 tools/bundles/test_pack.py"""

import json
import os
import sys
import tempfile
import unittest
import zipfile

sys.dont_write_bytecode = True  # ctest runs this from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pack  # noqa: E402


class PackTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.assets = os.path.join(self.folder.name, "assets")
        self.out = os.path.join(self.folder.name, "out")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, relative, content=b"x"):
        path = os.path.join(self.assets, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(content)

    def names(self, bundle):
        with zipfile.ZipFile(os.path.join(self.out, bundle)) as archive:
            return archive.namelist()

    def test_full_project_paths_with_each_asset_before_longer_names_that_begin_with_it(self):
        for name in ["Images/cat-big.png", "Images/cat/leg.png", "Images/cat.png.meta", "Images/cat.png",
                     "Images/Apple.png", "top.json"]:
            self.write(name)
        manifest = pack.pack(self.assets, self.out)
        self.assertEqual(self.names("images.zip"), [
            "Assets/Resources/Images/Apple.png", "Assets/Resources/Images/cat.png",
            "Assets/Resources/Images/cat.png.meta", "Assets/Resources/Images/cat-big.png",
            "Assets/Resources/Images/cat/leg.png"])
        self.assertEqual(self.names("data.zip"), ["Assets/Resources/top.json"])
        self.assertEqual(manifest, {"shared": ["data.zip", "images.zip"], "pages": {}})
        with open(os.path.join(self.out, "bundles.json"), encoding="utf-8") as text:
            self.assertEqual(json.load(text), manifest)

    def test_pages_own_their_folders_and_old_bundles_go(self):
        self.write("Images/a.png")
        self.write("Sounds/a.ogg")
        self.write("Old/x.txt")
        pack.pack(self.assets, self.out)
        os.unlink(os.path.join(self.assets, "Old/x.txt"))
        manifest = pack.pack(self.assets, self.out, ["Settings Page=Sounds"])
        self.assertEqual(manifest, {"shared": ["images.zip"], "pages": {"Settings Page": ["sounds.zip"]}})
        self.assertEqual(sorted(os.listdir(self.out)), ["bundles.json", "images.zip", "sounds.zip"])
        with self.assertRaisesRegex(pack.PackError, "no top-level folder 'Music'"):
            pack.pack(self.assets, self.out, ["Settings Page=Music"])

    def test_names_alike_but_for_case_are_refused(self):
        self.write("Images/Cat.png")
        self.write("Images/cat.png")
        with self.assertRaisesRegex(pack.PackError, "same name when case is not told apart"):
            pack.pack(self.assets, self.out)

    def test_the_same_input_gives_the_same_bytes(self):
        self.write("Images/a.png", b"\x89PNG" * 100)
        self.write("dots.json", b"[]" * 100)
        pack.pack(self.assets, self.out)
        first = {name: open(os.path.join(self.out, name), "rb").read() for name in os.listdir(self.out)}
        pack.pack(self.assets, self.out)
        again = {name: open(os.path.join(self.out, name), "rb").read() for name in os.listdir(self.out)}
        self.assertEqual(first, again)


if __name__ == "__main__":
    unittest.main()
