"""The game installed: into a scratch folder with `cmake --install`, and as the Debian package
(installed on this machine and purged again). scripts/test runs these; by hand, from tests/:
AILEN_BUILD=/path/to/build AILEN_DEB=/path/to/ailen_*.deb
python3 -m unittest -v install.test_installed_tree install.test_package
"""
