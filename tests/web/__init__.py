"""The web build in headless Chromium, served by a plain static file server: as a desktop's
browser with a keyboard and as a phone's with touches, its recordings across the page and
ailen-replay, its contract with the game, its Content-Security-Policy, and its blend. scripts/test
runs these; by hand, after scripts/web, from tests/:
AILEN_REPLAY=/path/to/ailen-replay python3 -m unittest -v web.test_page web.test_blend
    web.test_touch web.test_recordings web.test_contract web.test_policy
"""
