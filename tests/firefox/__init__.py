"""The page in Firefox ESR under Xvfb, driven with real key presses and judged by screenshots of its
window, as the desktop game is. scripts/test runs these in its web stage; by hand, after
scripts/web, from tests/: AILEN_REPLAY=/path/to/ailen-replay python3 -m unittest -v
firefox.test_firefox
"""
