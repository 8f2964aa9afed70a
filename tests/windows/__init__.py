"""The Windows programs under Wine: the zip and the installer (test_packages), and the game in its
window beside the Linux one (test_window). scripts/test runs these; by hand, from tests/:
python3 -m unittest -v windows.test_packages
AILEN=/path/to/linux/ailen python3 -m unittest -v windows.test_window
"""
