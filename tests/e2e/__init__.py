"""The Linux game in its window under Xvfb, driven with real key presses and judged by real
screenshots. ctest runs these (the e2e label); by hand, from tests/:
AILEN=/path/to/ailen AILEN_REPLAY=/path/to/ailen-replay python3 -m unittest -v e2e.test_game
"""
